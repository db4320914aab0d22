// Apple compile check: the Foundation classes and functions Kelvane uses, with the root class
// and protocols the compiler needs for literals, fast enumeration and ARC.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <CoreGraphics/CoreGraphics.h>

#include <objc/objc.h>

// Forwards to CoreFoundation's macro, as the two below do, so enumerations in Foundation and
// CoreFoundation headers are declared in one way.
#define NS_ENUM(_type, _name) CF_ENUM(_type, _name)
#define NS_CLOSED_ENUM(_type, _name) CF_CLOSED_ENUM(_type, _name)
#define NS_OPTIONS(_type, _name) CF_OPTIONS(_type, _name)
// Expands to nothing and drops its argument, so a Swift name in a declaration has no effect on
// what is compiled here.
#define NS_SWIFT_NAME(_name)
#define NS_REFINED_FOR_SWIFT
#define NS_ASSUME_NONNULL_BEGIN _Pragma("clang assume_nonnull begin")
#define NS_ASSUME_NONNULL_END _Pragma("clang assume_nonnull end")
#define NS_TYPED_ENUM
#define NS_TYPED_EXTENSIBLE_ENUM
#define NS_DESIGNATED_INITIALIZER __attribute__((objc_designated_initializer))
// Tells ARC that the result points into the receiver, so the receiver is not released right after
// its own last use while the pointer is still being read.
#define NS_RETURNS_INNER_POINTER __attribute__((objc_returns_inner_pointer))
#define NS_INLINE static inline
// The caller gets an object it owns and has to release; under ARC the compiler adds that release.
#define NS_RETURNS_RETAINED __attribute__((ns_returns_retained))
#ifdef __cplusplus
// C linkage keeps C++ from mangling the names, and the extern in it makes a const such as
// NSZeroRect a declaration with external linkage instead of a definition private to each file.
#define FOUNDATION_EXPORT extern "C"
#else
#define FOUNDATION_EXPORT extern
#endif
#define FOUNDATION_EXTERN FOUNDATION_EXPORT

// 64-bit (LP64) on both processors.
typedef long NSInteger;
// Unsigned, so subtracting past zero wraps: count - 1 on an empty array is a huge index, not -1.
typedef unsigned long NSUInteger;
typedef double NSTimeInterval;

// Plain aliases, so a CGRect goes wherever an NSRect is expected without conversion.
typedef CGPoint NSPoint;
typedef CGSize NSSize;
typedef CGRect NSRect;
NS_INLINE NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat w, CGFloat h) {
    return CGRectMake(x, y, w, h);
}
FOUNDATION_EXPORT const NSRect NSZeroRect;

// From here to the matching end, a plain pointer without a mark counts as nonnull; whatever may be
// nil has to say nullable.
NS_ASSUME_NONNULL_BEGIN

@class NSString, NSArray<ObjectType>, NSDictionary<KeyType, ObjectType>, NSError, NSURL;

// Left incomplete, so it can be used only through a pointer, as copyWithZone: does.
typedef struct _NSZone NSZone;

// Protocols and classes have separate names in Objective-C, so this one can share its name with
// the root class that adopts it.
@protocol NSObject
- (BOOL)isEqual:(id)object;
- (BOOL)isKindOfClass:(Class)aClass;
- (BOOL)respondsToSelector:(SEL)aSelector;
// Objects that are equal under isEqual: must return the same hash, or lookups in hashed
// collections miss them.
@property(readonly) NSUInteger hash;
@end

OBJC_ROOT_CLASS
@interface NSObject <NSObject>
+ (instancetype)alloc;
+ (instancetype)new;
- (instancetype)init;
+ (Class)class;
@end

@protocol NSCopying
- (id)copyWithZone:(nullable NSZone*)zone;
@end

typedef struct {
    // Zero on the first call of a loop; after that the collection keeps its own progress here.
    unsigned long state;
    // Points at the current batch without owning it; the collection keeps the objects alive.
    id __unsafe_unretained _Nullable* _Nullable itemsPtr;
    // The loop watches the value behind this pointer and raises an error when it changes during
    // the enumeration.
    unsigned long* _Nullable mutationsPtr;
    unsigned long extra[5];
} NSFastEnumerationState;

// A for-in loop calls this method repeatedly for batches of objects and stops when it returns 0.
@protocol NSFastEnumeration
- (NSUInteger)countByEnumeratingWithState:(NSFastEnumerationState*)state
                                  objects:(id __unsafe_unretained _Nullable[_Nonnull])buffer
                                    count:(NSUInteger)len;
@end

@interface NSString : NSObject <NSCopying>
+ (nullable instancetype)stringWithUTF8String:(const char*)nullTerminatedCString;
// Counts UTF-16 units, not bytes: a precomposed "é" has length 1 but takes two bytes in
// UTF8String.
@property(readonly) NSUInteger length;
// The characters belong to the string, so copy them if they must outlive it.
@property(nullable, readonly) const char* UTF8String NS_RETURNS_INNER_POINTER;
@end

@interface NSValue : NSObject <NSCopying>
@end

@interface NSNumber : NSValue
+ (NSNumber*)numberWithBool:(BOOL)value;
+ (NSNumber*)numberWithInteger:(NSInteger)value;
@property(readonly) BOOL boolValue;
@end

@interface NSArray<__covariant ObjectType> : NSObject <NSCopying, NSFastEnumeration>
@property(readonly) NSUInteger count;
- (ObjectType)objectAtIndex:(NSUInteger)index;
- (ObjectType)objectAtIndexedSubscript:(NSUInteger)idx API_AVAILABLE(macos(10.8));
+ (instancetype)array;
+ (instancetype)arrayWithObjects:(const ObjectType _Nonnull[_Nonnull])objects count:(NSUInteger)cnt;
@end

@interface NSMutableArray<ObjectType> : NSArray <ObjectType>
- (void)addObject:(ObjectType)anObject;
- (void)removeAllObjects;
@end

@interface NSDictionary<__covariant KeyType, __covariant ObjectType>
    : NSObject <NSCopying, NSFastEnumeration>
@property(readonly) NSUInteger count;
- (nullable ObjectType)objectForKey:(KeyType)aKey;
+ (instancetype)dictionaryWithObjects:(const ObjectType _Nonnull[_Nullable])objects
                              forKeys:(const KeyType<NSCopying> _Nonnull[_Nullable])keys
                                count:(NSUInteger)cnt;
@end

@interface NSError : NSObject
@property(readonly) NSInteger code;
@property(readonly, copy) NSString* localizedDescription;
@end

@interface NSURL : NSObject <NSCopying>
+ (nullable instancetype)URLWithString:(NSString*)URLString;
+ (NSURL*)fileURLWithPath:(NSString*)path;
@property(nullable, readonly, copy) NSString* path;
@end

@interface NSBundle : NSObject
@property(class, readonly, strong) NSBundle* mainBundle;
@property(readonly, copy) NSString* bundlePath;
@property(nullable, readonly, copy) NSString* resourcePath;
@property(nullable, readonly, copy) NSString* bundleIdentifier;
- (nullable id)objectForInfoDictionaryKey:(NSString*)key;
@end

@interface NSFileManager : NSObject
@property(class, readonly, strong) NSFileManager* defaultManager;
- (NSString*)displayNameAtPath:(NSString*)path;
@end

@interface NSProcessInfo : NSObject
@property(class, readonly, strong) NSProcessInfo* processInfo;
@property(readonly) int processIdentifier;
@end

typedef NSString* NSNotificationName NS_TYPED_EXTENSIBLE_ENUM;

@interface NSNotification : NSObject
@property(readonly, copy) NSNotificationName name;
@property(nullable, readonly, retain) id object;
@end

@interface NSOperationQueue : NSObject
@property(class, readonly, strong) NSOperationQueue* mainQueue API_AVAILABLE(macos(10.6));
@end

@interface NSNotificationCenter : NSObject
@property(class, readonly, strong) NSNotificationCenter* defaultCenter;
- (id<NSObject>)addObserverForName:(nullable NSNotificationName)name
                            object:(nullable id)obj
                             queue:(nullable NSOperationQueue*)queue
                        usingBlock:(void (^)(NSNotification* notification))block
    API_AVAILABLE(macos(10.6));
- (void)removeObserver:(id)observer;
@end

FOUNDATION_EXPORT NSString* NSHomeDirectory(void);

// Has to close the region within this header, or clang reports an error at the end of the file.
NS_ASSUME_NONNULL_END
