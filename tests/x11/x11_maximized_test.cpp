/*
 * Checks, without an X server, the two functions that judge a window's maximised state by its
 * geometry. Both work on a frame, a list of monitors and an optional reported work area.
 * workAreaOf picks the area that a frame belongs to, and maximizedByGeometry cuts a claimed state
 * down to the directions in which the frame spans it.
 */
#include "x11_maximized.hpp"

#include "printers.hpp"

#include <gtest/gtest.h>

namespace kelvane::x11 {
namespace {

// Side by side they make a screen of 2560x1440, with the border at x = 1280.
const std::vector<Rect> twoMonitors = {Rect(0, 0, 1280, 1440), Rect(1280, 0, 1280, 1440)};

TEST(MaximizedByGeometry, BelievesAStateOnlyWhereTheFrameSpansItsWorkArea) {
    struct Case {
        const char* name;
        std::optional<Maximized> claimed;
        Rect frame;
        std::optional<Rect> workArea;
        std::optional<Maximized> believed;
    };
    // fvwm3 reports a work area of the left monitor less its panel (0..1160) for the whole
    // screen, and marks a window maximised vertically as maximised both ways.
    const std::optional<Rect> panelLeft = Rect(0, 0, 1160, 1440);
    // A frame may fall a little short and still span: 1436 or even 1380 of 1440 counts as full
    // height, while 494 of 1280 is not full width. Geometry only takes away from a claim and never
    // adds to it.
    const Case cases[] = {
        {"both, spanning the right monitor", Maximized::both, Rect(1280, 0, 1280, 1436), panelLeft,
         Maximized::both},
        {"both, spanning the left work area", Maximized::both, Rect(0, 0, 1160, 1436), panelLeft,
         Maximized::both},
        {"both claimed, only tall", Maximized::both, Rect(1500, 0, 494, 1436), panelLeft,
         Maximized::vertically},
        {"both claimed, only wide", Maximized::both, Rect(0, 300, 1160, 400), std::nullopt,
         Maximized::horizontally},
        {"horizontally claimed, narrow and short", Maximized::horizontally,
         Rect(1500, 200, 400, 300), std::nullopt, std::nullopt},
        {"vertically, a panel's width short of the monitor", Maximized::vertically,
         Rect(100, 30, 400, 1380), std::nullopt, Maximized::vertically},
        {"not claimed, spanning", std::nullopt, Rect(0, 0, 1280, 1440), std::nullopt, std::nullopt},
        {"on no monitor: the claim stands", Maximized::both, Rect(5000, 5000, 10, 10), std::nullopt,
         Maximized::both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(maximizedByGeometry(c.claimed, c.frame, twoMonitors, c.workArea), c.believed);
    }
}

TEST(WorkAreaOf, IsTheMonitorOfTheFrameWithinTheReportedWorkArea) {
    const Rect panelLeft(0, 0, 1160, 1440);
    EXPECT_EQ(workAreaOf(Rect(100, 100, 400, 300), twoMonitors, panelLeft), panelLeft);
    EXPECT_EQ(workAreaOf(Rect(1500, 100, 400, 300), twoMonitors, panelLeft), twoMonitors[1])
        << "a work area that misses the monitor says nothing of it";
    // The frame runs from 1200 to 1400, so its centre at 1300 is past the border at 1280.
    EXPECT_EQ(workAreaOf(Rect(1200, 100, 200, 300), twoMonitors, std::nullopt), twoMonitors[1])
        << "the centre decides";
    // The centre, at x = -100, is on no monitor, but 100 pixels of the frame reach into the left
    // one.
    EXPECT_EQ(workAreaOf(Rect(-300, 100, 400, 300), twoMonitors, std::nullopt), twoMonitors[0])
        << "else the larger overlap";
    EXPECT_EQ(workAreaOf(Rect(5000, 100, 400, 300), twoMonitors, std::nullopt), std::nullopt);
}

} // namespace
} // namespace kelvane::x11
