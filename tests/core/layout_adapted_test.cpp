/*
 * Exercises the adaptation of a saved layout to the displays present now. A window belongs to the
 * saved display that contains its centre, or else to the one with the nearest centre; the display
 * with the same UUID in the current configuration supplies the new frame. The window is then moved
 * and scaled along with that display and rounded to whole edges. Where no such pair can be used,
 * the saved frame stays as it is, unrounded.
 */
#include "kelvane/keys.hpp"
#include "kelvane/records.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace kelvane {
namespace {

// Windows get the numbers 1, 2 and so on, so that they stay distinguishable although their other
// identifying fields are equal.
Layout layoutOn(std::vector<DisplayInfo> displays, const std::vector<Rect>& frames) {
    Layout layout{"old-key", TimePoint::fromSeconds(42.5), {}, std::move(displays), "boot-7"};
    std::uint32_t number = 1;
    for (const Rect& frame : frames) {
        layout.windows.push_back(SavedWindow("app", 99, number++, "0123456789abcdef", frame));
    }
    return layout;
}

TEST(LayoutAdapted, RefitsEachWindowOntoItsDisplaysNewFrame) {
    struct Case {
        const char* name;
        std::vector<DisplayInfo> saved;
        std::vector<DisplayInfo> current;
        Rect window;
        Rect expected;
    };
    // In the first row the scale is 0.5: the edges 101 and 1102 become 50.5 and 551, which round
    // outwards to 50 and 551, a width of 501. In the row with equal distances, the window's centre
    // (1500, 500) is 1000 from both display centres; A comes first and has moved down by 300, so y
    // goes from 400 to 700.
    const Case cases[] = {
        {"display shrinks to half",
         {{"A", Rect(0, 0, 2560, 1440)}},
         {{"A", Rect(0, 0, 1280, 720)}},
         Rect(101, 51, 1001, 701),
         Rect(50, 25, 501, 351)},
        {"display moves to the other side",
         {{"A", Rect(0, 0, 1512, 982)}, {"B", Rect(1920, 0, 1920, 1080)}},
         {{"A", Rect(0, 0, 1512, 982)}, {"B", Rect(-1920, 0, 1920, 1080)}},
         Rect(2000, 50, 600, 400),
         Rect(-1840, 50, 600, 400)},
        {"centre on the shared edge belongs to the right-hand display",
         {{"L", Rect(0, 0, 1000, 1000)}, {"R", Rect(1000, 0, 1000, 1000)}},
         {{"L", Rect(0, 0, 1000, 1000)}, {"R", Rect(1000, 500, 1000, 1000)}},
         Rect(900, 100, 200, 100),
         Rect(900, 600, 200, 100)},
        {"centre outside every display goes to the nearest centre",
         {{"A", Rect(0, 0, 1000, 1000)}, {"B", Rect(3000, 0, 1000, 1000)}},
         {{"A", Rect(0, 0, 1000, 1000)}, {"B", Rect(3000, 100, 1000, 1000)}},
         Rect(2800, 2000, 400, 200),
         Rect(2800, 2100, 400, 200)},
        {"equal distances go to the earlier display",
         {{"A", Rect(0, 0, 1000, 1000)}, {"B", Rect(2000, 0, 1000, 1000)}},
         {{"A", Rect(0, 300, 1000, 1000)}, {"B", Rect(2000, 0, 1000, 1000)}},
         Rect(1400, 400, 200, 200),
         Rect(1400, 700, 200, 200)},
        {"source display gone keeps the saved frame exactly",
         {{"A", Rect(0, 0, 1000, 1000)}, {"B", Rect(1000, 0, 1000, 1000)}},
         {{"A", Rect(0, 0, 2000, 2000)}},
         Rect(1100.5, 10.25, 100, 100),
         Rect(1100.5, 10.25, 100, 100)},
        {"unchanged display rounds to whole edges",
         {{"A", Rect(0, 0, 1000, 1000)}},
         {{"A", Rect(0, 0, 1000, 1000)}},
         Rect(10.5, 10.5, 100, 100),
         Rect(10, 10, 101, 101)},
        {"no clamping past the display edge",
         {{"A", Rect(0, 0, 1000, 1000)}},
         {{"A", Rect(0, 0, 500, 500)}},
         Rect(900, 900, 400, 400),
         Rect(450, 450, 200, 200)},
        {"a saved display without area keeps the frame",
         {{"A", Rect(0, 0, 0, 1000)}},
         {{"A", Rect(0, 0, 500, 500)}},
         Rect(-10, 10, 40, 40),
         Rect(-10, 10, 40, 40)},
    };
    for (const Case& c : cases) {
        const Layout layout = layoutOn(c.saved, {c.window});
        const Layout result = layout.adapted(DisplayConfiguration(c.current));
        // This has to stop the test on failure, because the next line indexes the first window.
        ASSERT_EQ(result.windows.size(), 1u) << c.name;
        EXPECT_EQ(result.windows[0].frame, c.expected) << c.name;
    }
}

TEST(LayoutAdapted, TakesTheNewKeyAndDisplaysAndKeepsEverythingElse) {
    const Layout layout =
        layoutOn({{"A", Rect(0, 0, 1000, 1000)}}, {Rect(0, 0, 100, 100), Rect(500, 500, 10, 10)});
    const DisplayConfiguration now({{"B", Rect(0, 0, 10, 10)}, {"A", Rect(0, 0, 2000, 2000)}});
    const Layout result = layout.adapted(now);
    EXPECT_EQ(result.configurationKey, configurationKey(now));
    EXPECT_EQ(result.displays, now.displays());
    EXPECT_EQ(result.savedAt, layout.savedAt);
    EXPECT_EQ(result.session, layout.session);
    ASSERT_EQ(result.windows.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Copying the saved window and taking over just the result's frame leaves the other fields
        // to be compared with their saved values.
        SavedWindow expected = layout.windows[i];
        expected.frame = result.windows[i].frame;
        EXPECT_EQ(result.windows[i], expected) << "only the frame changes";
    }
    // Display A doubles in size, so position and size both double; display B is new and takes no
    // windows.
    EXPECT_EQ(result.windows[1].frame, Rect(1000, 1000, 20, 20));
    EXPECT_EQ(layout.windows[1].frame, Rect(500, 500, 10, 10)) << "the original is untouched";
}

TEST(LayoutAdapted, WithoutSavedDisplaysKeepsEveryFrame) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Layout layout = layoutOn({}, {Rect(0.5, 0.5, 10, 10), Rect(nan, 0, 1, 1)});
    const Layout result = layout.adapted(DisplayConfiguration({{"A", Rect(0, 0, 100, 100)}}));
    EXPECT_EQ(result.windows[0].frame, Rect(0.5, 0.5, 10, 10));
    // NaN is unequal to itself, so comparing the whole rectangle could not succeed here.
    EXPECT_TRUE(std::isnan(result.windows[1].frame.origin.x));
    EXPECT_EQ(result.configurationKey, "A@100x100+0+0");
}

} // namespace
} // namespace kelvane
