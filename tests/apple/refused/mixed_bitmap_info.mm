// Must be refused: a bitmap context's info combined from two enumeration types, which C++20
// deprecates (the form the symbol drawing once had).
#include <CoreGraphics/CoreGraphics.h>

CGContextRef context(void* bits, int side, CGColorSpaceRef space) {
    return CGBitmapContextCreate(bits, side, side, 8, side * 4, space,
                                 kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
}
