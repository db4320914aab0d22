// Apple compile check: the availability macros of the SDK (API_AVAILABLE(macos(13.0)),
// API_DEPRECATED("text", macos(10.0, 14.0)), API_UNAVAILABLE(ios)) for up to four platforms.
// Compiled for an Apple target, clang checks them against the deployment target.
#pragma once

#define __KELVANE_API_PICK(_1, _2, _3, _4, name, ...) name
#define __KELVANE_API_EACH(m, ...)                                                                 \
    __KELVANE_API_PICK(__VA_ARGS__, __KELVANE_API_4, __KELVANE_API_3, __KELVANE_API_2,             \
                       __KELVANE_API_1, )                                                          \
    (m, __VA_ARGS__)
#define __KELVANE_API_1(m, a) m(a)
#define __KELVANE_API_2(m, a, b) m(a) m(b)
#define __KELVANE_API_3(m, a, b, c) m(a) m(b) m(c)
#define __KELVANE_API_4(m, a, b, c, d) m(a) m(b) m(c) m(d)

// macos(13.0) becomes __KELVANE_API_AVAILABLE_macos(13.0).
#define __KELVANE_API_AVAILABLE_ONE(platform) __KELVANE_API_AVAILABLE_##platform
#define __KELVANE_API_AVAILABLE_macos(v) __attribute__((availability(macos, introduced = v)))
#define __KELVANE_API_AVAILABLE_ios(v) __attribute__((availability(ios, introduced = v)))
#define __KELVANE_API_AVAILABLE_tvos(v) __attribute__((availability(tvos, introduced = v)))
#define __KELVANE_API_AVAILABLE_watchos(v) __attribute__((availability(watchos, introduced = v)))
#define __KELVANE_API_AVAILABLE_macCatalyst(v)                                                     \
    __attribute__((availability(macCatalyst, introduced = v)))
#define API_AVAILABLE(...) __KELVANE_API_EACH(__KELVANE_API_AVAILABLE_ONE, __VA_ARGS__)

#define __KELVANE_API_UNAVAILABLE_ONE(platform) __attribute__((availability(platform, unavailable)))
#define API_UNAVAILABLE(...) __KELVANE_API_EACH(__KELVANE_API_UNAVAILABLE_ONE, __VA_ARGS__)

// Deprecation for macOS only, the one platform these declarations are compiled for.
#define __KELVANE_API_DEPRECATED_macos(since, until) macos, introduced = since, deprecated = until
#define API_DEPRECATED(message_text, platform)                                                     \
    __attribute__((availability(__KELVANE_API_DEPRECATED_##platform, message = message_text)))
#define API_TO_BE_DEPRECATED 100000
