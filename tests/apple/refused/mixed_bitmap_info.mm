// Must be refused: a bitmap context's info combined from two enumeration types, which C++20
// deprecates: the alpha (a CGImageAlphaInfo) or-ed with a byte order enumerator of the
// unnamed CGBitmapInfo enumeration, without first converting the alpha to CGBitmapInfo.
#include <CoreGraphics/CoreGraphics.h>

CGContextRef _Nullable context(void* bits, int side, CGColorSpaceRef space) {
    return CGBitmapContextCreate(bits, side, side, 8, side * 4, space,
                                 kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little);
}
