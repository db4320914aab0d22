// Apple compile check: the Core Graphics geometry, displays, window list and bitmap contexts
// Kelvane uses.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

CF_EXTERN_C_BEGIN

// 64-bit: CGFloat is double.
typedef double CGFloat;
#define CGFLOAT_TYPE double
// Lets #if test the width, since the preprocessor cannot evaluate sizeof.
#define CGFLOAT_IS_DOUBLE 1
#define CGFLOAT_DEFINED 1

struct CGPoint {
    CGFloat x;
    CGFloat y;
};
typedef struct CGPoint CGPoint;
struct CGSize {
    CGFloat width;
    CGFloat height;
};
typedef struct CGSize CGSize;
// Four doubles, 32 bytes, with the origin first.
struct CGRect {
    CGPoint origin;
    CGSize size;
};
typedef struct CGRect CGRect;

// Static inline, so each source file gets its own copy and nothing has to be linked.
CF_INLINE CGPoint CGPointMake(CGFloat x, CGFloat y) {
    CGPoint p;
    p.x = x;
    p.y = y;
    return p;
}
CF_INLINE CGSize CGSizeMake(CGFloat width, CGFloat height) {
    CGSize s;
    s.width = width;
    s.height = height;
    return s;
}
// Takes a size, not a far corner: CGRectMake(10, 20, 300, 200) reaches to x 310 and y 220.
// Negative sizes are stored as given.
CF_INLINE CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
    CGRect r;
    r.origin = CGPointMake(x, y);
    r.size = CGSizeMake(width, height);
    return r;
}

CF_IMPLICIT_BRIDGING_ENABLED
CF_ASSUME_NONNULL_BEGIN

typedef CF_ENUM(int32_t, CGError) {
    // Failures are positive here, unlike those of AXError, and the numbering has gaps (1005 and
    // 1009).
    kCGErrorSuccess = 0,
    kCGErrorFailure = 1000,
    kCGErrorIllegalArgument = 1001,
    kCGErrorInvalidConnection = 1002,
    kCGErrorInvalidContext = 1003,
    kCGErrorCannotComplete = 1004,
    kCGErrorNotImplemented = 1006,
    kCGErrorRangeCheck = 1007,
    kCGErrorTypeCheck = 1008,
    kCGErrorInvalidOperation = 1010,
    kCGErrorNoneAvailable = 1011,
};

typedef uint32_t CGDirectDisplayID;
// Pass 0 and NULL to get only the count, then call again with an array of that size. Displays can
// change in between, so use the count from the second call.
CF_EXPORT CGError CGGetActiveDisplayList(uint32_t maxDisplays,
                                         CGDirectDisplayID* _Nullable activeDisplays,
                                         uint32_t* _Nullable displayCount);
// In global coordinates, whose origin is the top left of the main display with y growing downward;
// other displays can have negative origins.
CF_EXPORT CGRect CGDisplayBounds(CGDirectDisplayID display);

typedef uint32_t CGWindowID;
typedef CF_OPTIONS(uint32_t, CGWindowListOption) {
    // All is 0 and so has no bit to test. The others combine: on-screen only without desktop
    // elements is 1 | 16 = 17.
    kCGWindowListOptionAll = 0,
    kCGWindowListOptionOnScreenOnly = (1 << 0),
    kCGWindowListOptionOnScreenAboveWindow = (1 << 1),
    kCGWindowListOptionOnScreenBelowWindow = (1 << 2),
    kCGWindowListOptionIncludingWindow = (1 << 3),
    kCGWindowListExcludeDesktopElements = (1 << 4),
};
// For relativeToWindow when the option does not refer to a particular window.
#define kCGNullWindowID ((CGWindowID)0)
// The caller releases the array, if there is one; the dictionaries in it are borrowed.
CF_EXPORT CFArrayRef _Nullable CGWindowListCopyWindowInfo(CGWindowListOption option,
                                                          CGWindowID relativeToWindow);
// Keys into each window's dictionary, whose values are CFNumbers to be read with CFNumberGetValue.
CF_EXPORT const CFStringRef kCGWindowNumber;
CF_EXPORT const CFStringRef kCGWindowOwnerPID;

// ARC does not manage these references, so each created one needs its release call.
typedef struct CF_BRIDGED_TYPE(id) CGColorSpace* CGColorSpaceRef;
typedef struct CF_BRIDGED_TYPE(id) CGContext* CGContextRef;
CF_EXPORT const CFStringRef kCGColorSpaceSRGB API_AVAILABLE(macos(10.5));
CF_EXPORT CGColorSpaceRef _Nullable CGColorSpaceCreateWithName(CFStringRef _Nullable name)
    API_AVAILABLE(macos(10.2));
CF_EXPORT void CGColorSpaceRelease(CGColorSpaceRef _Nullable space);

typedef CF_ENUM(uint32_t, CGImageAlphaInfo) {
    kCGImageAlphaNone,
    kCGImageAlphaPremultipliedLast,
    kCGImageAlphaPremultipliedFirst,
    kCGImageAlphaLast,
    kCGImageAlphaFirst,
    kCGImageAlphaNoneSkipLast,
    kCGImageAlphaNoneSkipFirst,
    kCGImageAlphaOnly,
};

typedef CF_ENUM(uint32_t, CGImageByteOrderInfo) {
    // The orders are numbers in bits 12 to 14, not separate flags: 3 << 12 contains the bits of
    // both 1 << 12 and 2 << 12. Apply the mask, then compare.
    kCGImageByteOrderMask = 0x7000,
    kCGImageByteOrderDefault = (0 << 12),
    kCGImageByteOrder16Little = (1 << 12),
    kCGImageByteOrder32Little = (2 << 12),
    kCGImageByteOrder16Big = (3 << 12),
    kCGImageByteOrder32Big = (4 << 12),
} API_AVAILABLE(macos(10.0));

typedef CF_ENUM(uint32_t, CGImagePixelFormatInfo) {
    kCGImagePixelFormatMask = 0xF0000,
    kCGImagePixelFormatPacked = (0 << 16),
    kCGImagePixelFormatRGB555 = (1 << 16),
    kCGImagePixelFormatRGB565 = (2 << 16),
    kCGImagePixelFormatRGB101010 = (3 << 16),
    kCGImagePixelFormatRGBCIF10 = (4 << 16),
} API_AVAILABLE(macos(10.14));

// The byte orders are the CGImageByteOrderInfo values; in C++ these are enumerators of an
// unnamed enumeration, so or-ing one with a CGImageAlphaInfo mixes two enumeration types.
typedef CF_OPTIONS(uint32_t, CGBitmapInfo) {
    // Alpha, float and byte order take separate bits, so one integer carries all three: 32Little
    // with PremultipliedFirst is 0x2000 | 2 = 0x2002, which lays a pixel out as B, G, R, A in
    // memory.
    kCGBitmapAlphaInfoMask = 0x1F,
    kCGBitmapFloatInfoMask = 0xF00,
    kCGBitmapFloatComponents = (1 << 8),
    kCGBitmapByteOrderMask = kCGImageByteOrderMask,
    kCGBitmapByteOrderDefault = kCGImageByteOrderDefault,
    kCGBitmapByteOrder16Little = kCGImageByteOrder16Little,
    kCGBitmapByteOrder32Little = kCGImageByteOrder32Little,
    kCGBitmapByteOrder16Big = kCGImageByteOrder16Big,
    kCGBitmapByteOrder32Big = kCGImageByteOrder32Big,
} API_AVAILABLE(macos(10.0));

// The host's byte order: constants of type CGBitmapInfo, not enumerators.
static const CGBitmapInfo kCGBitmapByteOrder16Host = kCGBitmapByteOrder16Little;
// Little-endian fits both arm64 and x86_64 Macs.
static const CGBitmapInfo kCGBitmapByteOrder32Host = kCGBitmapByteOrder32Little;

// With NULL data the context allocates its own pixels; otherwise the buffer must outlive it. At 8
// bits and four components, a width of 100 needs at least 400 bytes per row. Returns NULL for an
// unsupported combination.
CF_EXPORT CGContextRef _Nullable CGBitmapContextCreate(
    void* _Nullable data, size_t width, size_t height, size_t bitsPerComponent, size_t bytesPerRow,
    CGColorSpaceRef _Nullable space, uint32_t bitmapInfo) API_AVAILABLE(macos(10.0));
CF_EXPORT void CGContextRelease(CGContextRef _Nullable c);

CF_ASSUME_NONNULL_END
CF_IMPLICIT_BRIDGING_DISABLED

CF_EXTERN_C_END
