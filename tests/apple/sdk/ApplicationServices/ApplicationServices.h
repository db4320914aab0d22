// Apple compile check: the Accessibility interface (HIServices) with Core Foundation, Core
// Graphics and ColorSync, as ApplicationServices brings them.
#pragma once

#include <ColorSync/ColorSync.h>
#include <CoreFoundation/CoreFoundation.h>
#include <CoreGraphics/CoreGraphics.h>

#include <sys/types.h>

CF_EXTERN_C_BEGIN

CF_IMPLICIT_BRIDGING_ENABLED
CF_ASSUME_NONNULL_BEGIN

typedef CF_ENUM(int32_t, AXError) {
    // Success is the only zero and the failures run down from -25200 to -25214, so compare with
    // kAXErrorSuccess and do not test for a positive code.
    kAXErrorSuccess = 0,
    kAXErrorFailure = -25200,
    kAXErrorIllegalArgument = -25201,
    kAXErrorInvalidUIElement = -25202,
    kAXErrorInvalidUIElementObserver = -25203,
    kAXErrorCannotComplete = -25204,
    kAXErrorAttributeUnsupported = -25205,
    kAXErrorActionUnsupported = -25206,
    kAXErrorNotificationUnsupported = -25207,
    kAXErrorNotImplemented = -25208,
    kAXErrorNotificationAlreadyRegistered = -25209,
    kAXErrorNotificationNotRegistered = -25210,
    kAXErrorAPIDisabled = -25211,
    kAXErrorNoValue = -25212,
    kAXErrorParameterizedAttributeUnsupported = -25213,
    kAXErrorNotEnoughPrecision = -25214,
};

// Bridged to id because no Objective-C class stands for it.
typedef const struct CF_BRIDGED_TYPE(id) __AXUIElement* AXUIElementRef;
typedef const struct CF_BRIDGED_TYPE(id) __AXValue* AXValueRef;

// The type tells AXValueCreate and AXValueGetValue what the untyped pointer points at. The
// compiler cannot check it: kAXValueTypeCGRect writes 32 bytes, twice the size of a CGPoint.
typedef CF_ENUM(UInt32, AXValueType) {
    kAXValueTypeCGPoint = 1,
    kAXValueTypeCGSize = 2,
    kAXValueTypeCGRect = 3,
    kAXValueTypeCFRange = 4,
    kAXValueTypeAXError = 5,
    kAXValueTypeIllegal = 0,
};

CF_EXPORT Boolean AXIsProcessTrusted(void);
// The options may be NULL; kAXTrustedCheckOptionPrompt is the key that asks for the system's
// prompt.
CF_EXPORT Boolean AXIsProcessTrustedWithOptions(CFDictionaryRef _Nullable options)
    API_AVAILABLE(macos(10.9));
// A variable, not a constant, as the SDK declares it.
CF_EXPORT CFStringRef kAXTrustedCheckOptionPrompt API_AVAILABLE(macos(10.9));

// Compare this with CFGetTypeID before casting a copied attribute value to AXUIElementRef.
CF_EXPORT CFTypeID AXUIElementGetTypeID(void);
CF_EXPORT AXUIElementRef AXUIElementCreateApplication(pid_t pid);
CF_EXPORT AXError AXUIElementSetMessagingTimeout(AXUIElementRef element, float timeoutInSeconds);
// On success the caller owns *value and must release it. Use it only when the result is
// kAXErrorSuccess, and check its type, since an attribute can hold any Core Foundation type.
CF_EXPORT AXError AXUIElementCopyAttributeValue(AXUIElementRef element, CFStringRef attribute,
                                                CFTypeRef _Nullable* _Nonnull value);
CF_EXPORT AXError AXUIElementSetAttributeValue(AXUIElementRef element, CFStringRef attribute,
                                               CFTypeRef value);
CF_EXPORT AXError AXUIElementPerformAction(AXUIElementRef element, CFStringRef action);

CF_EXPORT CFTypeID AXValueGetTypeID(void);
CF_EXPORT AXValueRef _Nullable AXValueCreate(AXValueType theType, const void* valuePtr);
// Returns false when the value holds another type than the one asked for, so check it before
// reading the output.
CF_EXPORT Boolean AXValueGetValue(AXValueRef value, AXValueType theType, void* valuePtr);

CF_ASSUME_NONNULL_END
CF_IMPLICIT_BRIDGING_DISABLED

CF_EXTERN_C_END
