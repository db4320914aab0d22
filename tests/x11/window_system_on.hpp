// The X11 window system's options for a test session's display.
#pragma once

#include "kelvane/x11/x11_window_system.hpp"

#include "x11_test_session.hpp"

namespace kelvane::test {

inline X11WindowSystem::Options on(const X11TestSession& session) {
    X11WindowSystem::Options options;
    options.displayName = session.displayName();
    return options;
}

} // namespace kelvane::test
