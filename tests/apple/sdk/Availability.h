// Apple compile check: the macOS version numbers and the deployment target Kelvane builds for.
#pragma once

#define __MAC_10_15 101500
#define __MAC_11_0 110000
#define __MAC_12_0 120000
#define __MAC_13_0 130000
#define __MAC_13_3 130300
#define __MAC_14_0 140000

#ifndef __MAC_OS_X_VERSION_MIN_REQUIRED
#define __MAC_OS_X_VERSION_MIN_REQUIRED __MAC_13_3
#endif
#define __MAC_OS_X_VERSION_MAX_ALLOWED __MAC_14_0

// Availability of a declaration, as the SDK marks it. The check compiles for Linux, where
// clang ignores macOS availability, so these record it rather than enforce it.
#define KELVANE_SDK_AVAILABLE(since) __attribute__((availability(macos, introduced = since)))
#define KELVANE_SDK_DEPRECATED(since, until, text)                                                 \
    __attribute__((availability(macos, introduced = since, deprecated = until, message = text)))
