// What the snapshot stores' suites keep: one display and one window, told apart by the
// window's x.
#pragma once

#include "kelvane/keys.hpp"
#include "kelvane/records.hpp"

namespace kelvane::test {

inline Layout layoutWith(double x) {
    const DisplayConfiguration displays({DisplayInfo{"U1", Rect(0, 0, 1920, 1080)}});
    Layout layout{configurationKey(displays),
                  TimePoint::fromSeconds(700000000.5),
                  {},
                  displays.displays(),
                  "boot-1"};
    layout.windows.push_back(
        SavedWindow("app.a", 10, 7u, "0123456789abcdef", Rect(x, 20, 800, 600)));
    return layout;
}

} // namespace kelvane::test
