/*
 * Tests a scripted window system that other tests can drive in place of a real desktop. The script
 * adds displays and windows and changes them through the handles addWindow returns, while code
 * under test sees listings, ids and window numbers. Ids belong to the latest windows() call, so
 * moves and restacks depend on a listing made before them. Requests are recorded even when they
 * have no effect, which lets a test check what was asked apart from what happened.
 */
#include "kelvane/scripted_window_system.hpp"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

class ScriptedWindowSystemTest : public ::testing::Test {
protected:
    ScriptedWindowSystemTest() {
        // B goes in before A on purpose: the order is neither sorted by name nor from left to
        // right, so a system that sorted its displays would be noticed.
        system.addDisplay("B", Rect(1512, 0, 1920, 1080));
        system.addDisplay("A", Rect(0, 0, 1512, 982));
        editor = system.addWindow("com.example.editor", 10, 100u, "notes", Rect(0, 0, 500, 400));
        browser = system.addWindow("com.example.browser", 20, 200u, "", Rect(600, 0, 800, 600));
        // This window has no number, so it cannot be reached by number and does not appear among
        // the owners.
        terminal = system.addWindow("com.example.terminal", 30, std::nullopt, "sh",
                                    Rect(1600, 100, 700, 500));
    }

    ScriptedWindowSystem system;
    std::size_t editor = 0;
    std::size_t browser = 0;
    std::size_t terminal = 0;
};

TEST_F(ScriptedWindowSystemTest, ListsVisibleWindowsNumberedAfreshOnEveryCall) {
    auto listed = system.windows();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0],
              (LiveWindow{1, "com.example.editor", 10, 100u, "notes", Rect(0, 0, 500, 400)}));
    EXPECT_EQ(listed[2].id, 3);

    system.setVisible(editor, false); // another Space
    listed = system.windows();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].bundleID, "com.example.browser");
    // The browser was id 2 in the first listing and is id 1 now that the editor is hidden, so an
    // id must not be kept across calls.
    EXPECT_EQ(listed[0].id, 1);
    EXPECT_EQ(system.windowsCalls, 2u);

    EXPECT_EQ(system.displays(), system.displayList) << "served in the scripted order";
}

TEST_F(ScriptedWindowSystemTest, MovesActOnTheLatestListing) {
    // The result is not needed, but the call is: it fixes which window each id stands for until
    // the next listing.
    system.windows();
    system.setVisible(editor, false);
    system.windows(); // id 1 is now the browser
    system.move(1, Rect(5, 5, 800, 600));
    // Id 3 was the terminal in the first listing. The second one has two entries, so the move is
    // recorded in moves and counted as ignored.
    system.move(3, Rect(0, 0, 1, 1)); // only two windows listed
    EXPECT_EQ(system.frameOf(browser), Rect(5, 5, 800, 600));
    EXPECT_EQ(system.frameOf(editor), Rect(0, 0, 500, 400));
    EXPECT_EQ(system.moves.size(), 2u);
    EXPECT_EQ(system.ignoredMoves, 1u);

    system.window(terminal).movable = false;
    system.close(browser);
    system.move(1, Rect(9, 9, 9, 9));
    system.move(2, Rect(9, 9, 9, 9));
    EXPECT_EQ(system.frameOf(browser), Rect(5, 5, 800, 600)) << "closed since the listing";
    EXPECT_EQ(system.frameOf(terminal), Rect(1600, 100, 700, 500)) << "refuses to move";
    // The count stood at 1 before these two moves and ends at 2, so just one of them counted as
    // ignored although neither changed a frame.
    EXPECT_EQ(system.ignoredMoves, 2u);
}

TEST_F(ScriptedWindowSystemTest, ListsTheCurrentDesktopAndSendsWindowsToOthers) {
    system.window(editor).desktop = 0;
    system.window(browser).desktop = 1;
    // Listed whichever desktop is current, which is why two windows are expected below: the editor
    // on desktop 0 and this one.
    system.window(terminal).desktop = allDesktops;
    system.currentDesktop = 0;
    auto listed = system.windows();
    ASSERT_EQ(listed.size(), 2u) << "the browser is on another desktop";
    EXPECT_EQ(listed[0].desktop, 0u);
    EXPECT_EQ(listed[1].bundleID, "com.example.terminal");

    // By number, so a window that is not listed goes too.
    system.moveToDesktop(200, 0);
    system.moveToDesktop(100, 2);
    system.window(terminal).keepsDesktop = true;
    system.moveToDesktop(999, 0); // no such window
    EXPECT_EQ(system.window(browser).desktop, 0u);
    EXPECT_EQ(system.window(editor).desktop, 2u);
    // The request for number 999 is recorded too, though no window carries it.
    EXPECT_EQ(system.desktopMoves.size(), 3u);
    listed = system.windows();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].bundleID, "com.example.browser");
}

TEST_F(ScriptedWindowSystemTest, RestacksTheListedWindowsAboveTheRest) {
    system.window(editor).stacking = 5;
    system.window(browser).stacking = 9;
    system.window(terminal).stacking = 7;
    EXPECT_EQ(system.windows()[1].stacking, 9u);
    // The order runs from the bottom up: stacking 5, 7 and 9 give editor, terminal, browser.
    EXPECT_EQ(system.stackingOrder(), (std::vector<std::size_t>{editor, terminal, browser}));
    // The ids come from the windows() call above: 2 is the browser and 1 the editor. The terminal
    // is not named and ends up below both.
    system.restack({2, 1, 7}); // browser, then editor on top; 7 is not listed
    EXPECT_EQ(system.stackingOrder(), (std::vector<std::size_t>{terminal, browser, editor}));
    EXPECT_EQ(system.restacks, (std::vector<std::vector<std::int64_t>>{{2, 1, 7}}));
}

TEST_F(ScriptedWindowSystemTest, OwnersHoldEveryExistingNumberedWindow) {
    system.setVisible(editor, false);
    system.extraOwners[999] = 77;
    // The hidden editor keeps its entry, since owners tell which windows exist and not which can
    // be seen. Only closing it takes the entry away.
    EXPECT_EQ(system.windowOwners(), (OwnerMap{{100, 10}, {200, 20}, {999, 77}}));
    system.close(editor);
    EXPECT_EQ(system.windowOwners(), (OwnerMap{{200, 20}, {999, 77}}));
    EXPECT_EQ(system.windowNumbered(200)->title, "");
    EXPECT_EQ(system.windowNumbered(5), nullptr);
}

TEST_F(ScriptedWindowSystemTest, DisplaysAndSessionFollowTheScript) {
    EXPECT_TRUE(system.removeDisplay("B"));
    EXPECT_FALSE(system.removeDisplay("B"));
    ASSERT_EQ(system.displays().size(), 1u);
    // display() points into the script itself, so the new size shows in the next displays() call.
    system.display("A")->frame.size = {2560, 1440};
    EXPECT_EQ(system.displays()[0].frame, Rect(0, 0, 2560, 1440));
    EXPECT_EQ(system.bootSession(), "boot-1");
    system.session = unknownBootSession;
    EXPECT_EQ(system.bootSession(), "unknown");
}

} // namespace
} // namespace kelvane
