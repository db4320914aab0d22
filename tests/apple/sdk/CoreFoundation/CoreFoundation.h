// Apple compile check: the Core Foundation types, macros and functions Kelvane uses.
#pragma once

#include <Availability.h>
#include <TargetConditionals.h>

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

#ifdef __cplusplus
// Opens a block that CF_EXTERN_C_END must close; both are empty in C, which has no linkage blocks.
// CF_EXPORT relies on the block for its C linkage.
#define CF_EXTERN_C_BEGIN extern "C" {
#define CF_EXTERN_C_END }
#else
#define CF_EXTERN_C_BEGIN
#define CF_EXTERN_C_END
#endif
#define CF_EXPORT extern
#define CF_INLINE static inline

// Enumerations with a fixed underlying type, as the SDK spells them. In C++ an options type
// is the integer type itself and its constants belong to an unnamed enumeration, so mixing
// them with a named enumeration's constants is a conversion between enumeration types.
#define CF_ENUM(_type, _name)                                                                      \
    enum __attribute__((enum_extensibility(open))) _name : _type _name;                            \
    enum _name : _type
// The caller's typedef applies to the first half only: typedef CF_ENUM(int32_t, AXError) {
// declares the type name, then opens the enum body. Open enums may hold values that are not
// listed, so a switch over one needs a default; closed ones promise not to.
#define CF_CLOSED_ENUM(_type, _name)                                                               \
    enum __attribute__((enum_extensibility(closed))) _name : _type _name;                          \
    enum _name : _type
#ifdef __cplusplus
// Here the typedef makes the name a plain integer, so or-ing two constants gives a value that can
// be assigned to it without a cast.
#define CF_OPTIONS(_type, _name)                                                                   \
    _type _name;                                                                                   \
    enum __attribute__((flag_enum, enum_extensibility(open))) : _type
#else
#define CF_OPTIONS(_type, _name)                                                                   \
    enum __attribute__((flag_enum, enum_extensibility(open))) _name : _type _name;                 \
    enum _name : _type
#endif

// Lets clang check toll-free casts: a CFStringRef may be cast to NSString*, and a cast to an
// unrelated class draws a warning.
#define CF_BRIDGED_TYPE(T) __attribute__((objc_bridge(T)))
#define CF_BRIDGED_MUTABLE_TYPE(T) __attribute__((objc_bridge_mutable(T)))
// Functions declared between these follow the Create and Copy naming rule, which ARC relies on
// to know which references it is handed owned.
#define CF_IMPLICIT_BRIDGING_ENABLED _Pragma("clang arc_cf_code_audited begin")
// Clang rejects an #include inside an audited or assume-nonnull region, so includes go before the
// opening macro and each region closes in its own header.
#define CF_IMPLICIT_BRIDGING_DISABLED _Pragma("clang arc_cf_code_audited end")
// For functions whose name does not tell who owns the result.
#define CF_RETURNS_RETAINED __attribute__((cf_returns_retained))
#define CF_RETURNS_NOT_RETAINED __attribute__((cf_returns_not_retained))
#define CF_ASSUME_NONNULL_BEGIN _Pragma("clang assume_nonnull begin")
#define CF_ASSUME_NONNULL_END _Pragma("clang assume_nonnull end")

CF_EXTERN_C_BEGIN

// MacTypes.
typedef unsigned char Boolean;
typedef unsigned char UInt8;
typedef signed char SInt8;
typedef unsigned short UInt16;
typedef signed short SInt16;
typedef unsigned int UInt32;
typedef signed int SInt32;
// The same type as the uint64_t of the replaced stdint headers, unsigned long long and not
// unsigned long.
typedef unsigned long long UInt64;
typedef signed long long SInt64;

// A signed long, which is a different type from int64_t (long long) although both have 64 bits: a
// template such as std::min will not take one of each.
typedef signed long CFIndex;
typedef unsigned long CFTypeID;
typedef unsigned long CFOptionFlags;
typedef unsigned long CFHashCode;
// Any Core Foundation reference converts to this implicitly. The way back needs a cast in C++, so
// test CFGetTypeID first.
typedef const CF_BRIDGED_TYPE(id) void* CFTypeRef;

typedef const struct CF_BRIDGED_TYPE(NSString) __CFString* CFStringRef;
// The same struct without const: a mutable string passes where a CFStringRef is wanted, but not
// the other way round.
typedef struct CF_BRIDGED_MUTABLE_TYPE(NSMutableString) __CFString* CFMutableStringRef;
typedef const struct CF_BRIDGED_TYPE(id) __CFAllocator* CFAllocatorRef;
typedef const struct CF_BRIDGED_TYPE(NSArray) __CFArray* CFArrayRef;
typedef const struct CF_BRIDGED_TYPE(NSDictionary) __CFDictionary* CFDictionaryRef;
// Bridged to NSNumber like CFNumberRef, yet with a type ID of its own, so code that tells the two
// apart must test for both.
typedef const struct CF_BRIDGED_TYPE(NSNumber) __CFBoolean* CFBooleanRef;
typedef const struct CF_BRIDGED_TYPE(NSNumber) __CFNumber* CFNumberRef;
typedef const struct CF_BRIDGED_TYPE(id) __CFUUID* CFUUIDRef;

// NULL: the allocator the current default stands for.
CF_EXPORT const CFAllocatorRef _Nullable kCFAllocatorDefault;

typedef UInt32 CFStringEncoding;
typedef CF_ENUM(CFStringEncoding, CFStringBuiltInEncodings) {
    // Unicode and UTF16 are both 0x0100, so a switch cannot have a case for each.
    kCFStringEncodingMacRoman = 0,
    kCFStringEncodingWindowsLatin1 = 0x0500,
    kCFStringEncodingISOLatin1 = 0x0201,
    kCFStringEncodingNextStepLatin = 0x0B01,
    kCFStringEncodingASCII = 0x0600,
    kCFStringEncodingUnicode = 0x0100,
    kCFStringEncodingUTF8 = 0x08000100,
    kCFStringEncodingNonLossyASCII = 0x0BFF,
    kCFStringEncodingUTF16 = 0x0100,
    kCFStringEncodingUTF16BE = 0x10000100,
    kCFStringEncodingUTF16LE = 0x14000100,
    kCFStringEncodingUTF32 = 0x0c000100,
    kCFStringEncodingUTF32BE = 0x18000100,
    kCFStringEncodingUTF32LE = 0x1c000100,
};

typedef CF_ENUM(CFIndex, CFNumberType) {
    // The type sets how many bytes CFNumberGetValue writes: SInt32Type needs a 4-byte variable,
    // SInt64Type an 8-byte one.
    kCFNumberSInt8Type = 1,
    kCFNumberSInt16Type = 2,
    kCFNumberSInt32Type = 3,
    kCFNumberSInt64Type = 4,
    kCFNumberFloat32Type = 5,
    kCFNumberFloat64Type = 6,
    kCFNumberCharType = 7,
    kCFNumberShortType = 8,
    kCFNumberIntType = 9,
    kCFNumberLongType = 10,
    kCFNumberLongLongType = 11,
    kCFNumberFloatType = 12,
    kCFNumberDoubleType = 13,
    kCFNumberCFIndexType = 14,
    kCFNumberNSIntegerType = 15,
    kCFNumberCGFloatType = 16,
    kCFNumberMaxType = 16,
};

// These headers carry no nullability: their pointers are unspecified, as in the SDK.
CF_IMPLICIT_BRIDGING_ENABLED

CF_EXPORT CFTypeRef CFRetain(CFTypeRef cf);
// Must not be given NULL, unlike CGColorSpaceRelease and CGContextRelease.
CF_EXPORT void CFRelease(CFTypeRef cf);
CF_EXPORT CFTypeID CFGetTypeID(CFTypeRef cf);

CF_EXPORT CFTypeID CFStringGetTypeID(void);
// The caller owns the result, which is NULL when the bytes are not valid in the encoding. The
// count is in bytes and needs no terminator.
CF_EXPORT CFStringRef CFStringCreateWithBytes(CFAllocatorRef alloc, const UInt8* bytes,
                                              CFIndex numBytes, CFStringEncoding encoding,
                                              Boolean isExternalRepresentation);
CF_EXPORT CFIndex CFStringGetLength(CFStringRef theString);
// Leaves out the terminator: 10 UTF-16 units need up to 30 bytes in UTF-8, so the buffer for
// CFStringGetCString must hold 31.
CF_EXPORT CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
// Returns false when the text and its terminator do not fit in bufferSize or the encoding cannot
// express the text.
CF_EXPORT Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize,
                                     CFStringEncoding encoding);

CF_EXPORT CFTypeID CFBooleanGetTypeID(void);
CF_EXPORT Boolean CFBooleanGetValue(CFBooleanRef boolean);
CF_EXPORT const CFBooleanRef kCFBooleanTrue;
// A real object, not NULL, so testing the pointer says true; read it with CFBooleanGetValue.
CF_EXPORT const CFBooleanRef kCFBooleanFalse;

CF_EXPORT CFTypeID CFNumberGetTypeID(void);
CF_EXPORT Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr);

CF_EXPORT CFTypeID CFArrayGetTypeID(void);
CF_EXPORT CFIndex CFArrayGetCount(CFArrayRef theArray);
// The index must be from 0 to the count less one. The element is borrowed from the array: retain
// it if it has to outlive the array.
CF_EXPORT const void* CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx);

CF_EXPORT CFTypeID CFDictionaryGetTypeID(void);
CF_EXPORT CFIndex CFDictionaryGetCount(CFDictionaryRef theDict);
// Both arrays need room for CFDictionaryGetCount entries; keys[i] belongs to values[i].
CF_EXPORT void CFDictionaryGetKeysAndValues(CFDictionaryRef theDict, const void** keys,
                                            const void** values);
// NULL when the key is absent; otherwise borrowed, as with array elements.
CF_EXPORT const void* CFDictionaryGetValue(CFDictionaryRef theDict, const void* key);

CF_EXPORT CFTypeID CFUUIDGetTypeID(void);
// The string is a new reference, to be released apart from the UUID.
CF_EXPORT CFStringRef CFUUIDCreateString(CFAllocatorRef alloc, CFUUIDRef uuid);

CF_IMPLICIT_BRIDGING_DISABLED

CF_EXTERN_C_END
