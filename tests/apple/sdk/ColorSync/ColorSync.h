// Apple compile check: the display UUID from ColorSync. Its header is audited neither for
// implicit bridging nor for nullability; the function still returns an owned reference.
#pragma once

#include <CoreGraphics/CoreGraphics.h>

CF_EXTERN_C_BEGIN

CF_EXPORT CFUUIDRef CGDisplayCreateUUIDFromDisplayID(uint32_t displayID) API_AVAILABLE(macos(10.5));

CF_EXTERN_C_END
