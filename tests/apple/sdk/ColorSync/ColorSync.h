// Apple compile check: the display UUID from ColorSync.
#pragma once

#include <CoreGraphics/CoreGraphics.h>

CF_EXTERN_C_BEGIN
CF_IMPLICIT_BRIDGING_ENABLED

CF_EXPORT CFUUIDRef CGDisplayCreateUUIDFromDisplayID(uint32_t displayID);

CF_IMPLICIT_BRIDGING_DISABLED
CF_EXTERN_C_END
