// Lists the windows of $DISPLAY once, with frames, pids and application ids, and exits.
#include "kelvane/x11/x11_window_system.hpp"

#include <cstdio>

int main() {
    kelvane::X11WindowSystem system;
    const auto windows = system.windows();
    for (const kelvane::LiveWindow& w : windows) {
        std::printf("0x%08x %d %g %g %g %g %s %s\n", w.windowNumber.value_or(0), w.pid,
                    w.frame.origin.x, w.frame.origin.y, w.frame.size.width, w.frame.size.height,
                    w.bundleID.c_str(), w.title.c_str());
    }
    return windows.empty() ? 1 : 0;
}
