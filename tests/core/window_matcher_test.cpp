/*
 * Tests how saved windows are paired with live ones and which moves follow. Within one application
 * a pair is sought by window number and process, then by title, then by nearest size, and a live
 * window is given away once. A pair yields a move to the saved frame unless the window has already
 * arrived. The tables list saved windows, live windows and the owners of window numbers, and
 * compare the whole result, including its order by window id.
 */
#include "kelvane/keys.hpp"
#include "kelvane/window_matcher.hpp"
#include "printers.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {

namespace {

using WindowMatcher::match;

const std::string editor = "com.example.editor";
const std::string terminal = "com.example.terminal";

// Takes the title as text and stores its digest, so a saved title can only be matched by hashing
// the live one.
SavedWindow saved(const std::string& bundle, ProcessID pid, std::optional<WindowNumber> number,
                  const std::string& title, Rect frame) {
    return SavedWindow::withTitle(bundle, pid, number, title, frame);
}

LiveWindow live(std::int64_t id, const std::string& bundle, ProcessID pid,
                std::optional<WindowNumber> number, const std::string& title, Rect frame) {
    return LiveWindow{id, bundle, pid, number, title, frame};
}

struct Case {
    const char* name;
    std::vector<SavedWindow> saved;
    std::vector<LiveWindow> live;
    // Which process owns each window number, including windows that are not in the live list. This
    // is how the matcher tells a window that is merely out of sight from one that is gone.
    OwnerMap owners;
    // In ascending order of window id, as the vectors are compared element by element.
    std::vector<WindowMove> expected;
};

// Home and away have the same size and differ only in position. A window at away therefore fits
// home by size and still needs a move.
const Rect home(100, 100, 800, 600);
const Rect away(1700, 300, 800, 600);

SavedWindow maximizedSaved(Maximized state, Rect frame) {
    SavedWindow window = saved(editor, 10, 5u, "Doc", frame);
    window.maximized = state;
    return window;
}

// No value stands for a window that is not maximised. Number, process and title equal those of
// maximizedSaved, so the pair is always found and only the state and the frame decide.
LiveWindow maximizedLive(std::optional<Maximized> state, Rect frame) {
    LiveWindow window = live(1, editor, 10, 5u, "Doc", frame);
    window.maximized = state;
    return window;
}

TEST(WindowMatcher, AMaximisedWindowArrivesMaximisedOnItsDisplay) {
    const Rect screen(0, 0, 1280, 1440);
    // Two points in from the left and four narrower than the screen. For a plain window the width
    // would be beyond the tolerance of 2 points, so this shows that maximised windows are judged
    // by their display and not by their exact frame.
    const Rect decorated(2, 0, 1276, 1440); // another window manager's decorations
    struct MaximizedCase {
        const char* name;
        SavedWindow saved;
        LiveWindow live;
        std::vector<WindowMove> expected;
    };
    // A maximised window has arrived when it is maximised in the same way on the same display. If
    // either is wrong, the move carries the saved state along with the frame. In the last case the
    // frame already fits, but a window saved plain must be released, so a move without a state is
    // due.
    const MaximizedCase cases[] = {
        {"maximised again on its display, decorations aside",
         maximizedSaved(Maximized::both, screen),
         maximizedLive(Maximized::both, decorated),
         {}},
        {"on its frame but released",
         maximizedSaved(Maximized::both, screen),
         maximizedLive(std::nullopt, screen),
         {{1, screen, Maximized::both}}},
        {"maximised on the other display",
         maximizedSaved(Maximized::both, screen),
         maximizedLive(Maximized::both, Rect(1280, 0, 1280, 1440)),
         {{1, screen, Maximized::both}}},
        {"maximised the other way",
         maximizedSaved(Maximized::vertically, screen),
         maximizedLive(Maximized::both, screen),
         {{1, screen, Maximized::vertically}}},
        {"saved plain, maximised now",
         saved(editor, 10, 5u, "Doc", home),
         maximizedLive(Maximized::both, home),
         {{1, home}}},
    };
    for (const MaximizedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(match({c.saved}, {c.live}, {}), c.expected);
        // The check for a single pair has to agree with the matcher: arrived exactly when no move
        // comes out.
        EXPECT_EQ(WindowMatcher::arrived(c.saved, c.live), c.expected.empty());
    }
}

// The names of the cases state the rules. Most rows leave out the number or the title on purpose,
// so that a pair can only come from the step being tested.
TEST(WindowMatcher, PairsAndMovesAsTheTableSays) {
    // The size step adds the differences in width and height and allows a tenth of the saved width
    // plus height. For 1000 by 600 that is 160: a window of 1100 by 650 is 100 + 50 = 150 off and
    // fits, one of 1100 by 670 is 170 off and does not. Of those that fit the nearest wins, so 1
    // off beats 50 off. Widths of 1010 and 990 are both 10 off, and then the earlier in the list
    // is taken, even with the higher id.
    const std::vector<Case> cases = {
        {"no saved windows", {}, {live(1, editor, 10, 5u, "Doc", away)}, {}, {}},
        {"no live windows", {saved(editor, 10, 5u, "Doc", home)}, {}, {{5u, 10}}, {}},
        {"never across applications",
         {saved(editor, 10, std::nullopt, "Doc", home)},
         {live(1, terminal, 10, std::nullopt, "Doc", away)},
         {},
         {}},
        {"by window number and process",
         {saved(editor, 10, 5u, "", home)},
         {live(1, editor, 10, 9u, "", Rect(0, 0, 10, 10)), live(2, editor, 10, 5u, "", away)},
         {},
         {{2, home}}},
        {"same number, other process: falls through to the title",
         {saved(editor, 10, 5u, "Doc", home)},
         {live(1, editor, 11, 5u, "Other", Rect(0, 0, 10, 10)),
          live(2, editor, 11, 6u, "Doc", away)},
         {},
         {{2, home}}},
        {"still listed under its process elsewhere: takes no live window",
         {saved(editor, 10, 5u, "Doc", home)},
         {live(1, editor, 10, 6u, "Doc", away)},
         {{5u, 10}, {6u, 10}},
         {}},
        {"listed under another process: goes on to the title",
         {saved(editor, 10, 5u, "Doc", home)},
         {live(1, editor, 10, 6u, "Doc", away)},
         {{5u, 99}, {6u, 10}},
         {{1, home}}},
        {"equal titles pair in order",
         {saved(editor, 10, std::nullopt, "Doc", Rect(0, 0, 300, 200)),
          saved(editor, 10, std::nullopt, "Doc", Rect(400, 0, 300, 200))},
         {live(1, editor, 10, std::nullopt, "Doc", away),
          live(2, editor, 10, std::nullopt, "Doc", away)},
         {},
         {{1, Rect(0, 0, 300, 200)}, {2, Rect(400, 0, 300, 200)}}},
        {"the title step runs for every saved window before the size step",
         {saved(editor, 10, std::nullopt, "", Rect(0, 0, 800, 600)),
          saved(editor, 10, std::nullopt, "Doc", home)},
         {live(1, editor, 10, std::nullopt, "Doc", away)},
         {},
         {{1, home}}},
        {"an empty live title never matches a titled window",
         {saved(editor, 10, std::nullopt, "Doc", Rect(0, 0, 300, 200))},
         {live(1, editor, 10, std::nullopt, "", Rect(900, 0, 2000, 1200))},
         {},
         {}},
        {"size within a tenth of width plus height (150 of 160)",
         {saved(editor, 10, std::nullopt, "", Rect(0, 0, 1000, 600))},
         {live(1, editor, 10, std::nullopt, "x", Rect(50, 50, 1100, 650))},
         {},
         {{1, Rect(0, 0, 1000, 600)}}},
        {"size beyond a tenth (170 of 160)",
         {saved(editor, 10, std::nullopt, "", Rect(0, 0, 1000, 600))},
         {live(1, editor, 10, std::nullopt, "x", Rect(50, 50, 1100, 670))},
         {},
         {}},
        {"size tie: the earlier live window wins",
         {saved(editor, 10, std::nullopt, "", Rect(0, 0, 1000, 600))},
         {live(4, editor, 10, std::nullopt, "", Rect(50, 50, 1010, 600)),
          live(3, editor, 10, std::nullopt, "", Rect(70, 70, 990, 600))},
         {},
         {{4, Rect(0, 0, 1000, 600)}}},
        {"size picks the nearest, not the first",
         {saved(editor, 10, std::nullopt, "", Rect(0, 0, 1000, 600))},
         {live(1, editor, 10, std::nullopt, "", Rect(50, 50, 1050, 600)),
          live(2, editor, 10, std::nullopt, "", Rect(70, 70, 1001, 600))},
         {},
         {{2, Rect(0, 0, 1000, 600)}}},
        {"exactly 2 points off everywhere is in place",
         {saved(editor, 10, 5u, "", Rect(100, 100, 800, 600))},
         {live(1, editor, 10, 5u, "", Rect(102, 98, 802, 598))},
         {},
         {}},
        {"2.5 points off in x",
         {saved(editor, 10, 5u, "", Rect(100, 100, 800, 600))},
         {live(1, editor, 10, 5u, "", Rect(102.5, 100, 800, 600))},
         {},
         {{1, Rect(100, 100, 800, 600)}}},
        {"2.5 points off in y",
         {saved(editor, 10, 5u, "", Rect(100, 100, 800, 600))},
         {live(1, editor, 10, 5u, "", Rect(100, 97.5, 800, 600))},
         {},
         {{1, Rect(100, 100, 800, 600)}}},
        {"2.5 points off in width",
         {saved(editor, 10, 5u, "", Rect(100, 100, 800, 600))},
         {live(1, editor, 10, 5u, "", Rect(100, 100, 802.5, 600))},
         {},
         {{1, Rect(100, 100, 800, 600)}}},
        {"2.5 points off in height",
         {saved(editor, 10, 5u, "", Rect(100, 100, 800, 600))},
         {live(1, editor, 10, 5u, "", Rect(100, 100, 800, 597.5))},
         {},
         {{1, Rect(100, 100, 800, 600)}}},
        {"a negative size counts as its normalised form",
         {saved(editor, 10, 5u, "", Rect(100, 100, 800, 600))},
         {live(1, editor, 10, 5u, "", Rect(900, 700, -800, -600))},
         {},
         {}},
        {"the saved frame is given exactly as stored",
         {saved(editor, 10, 5u, "", Rect(900, 700, -800, -600))},
         {live(1, editor, 10, 5u, "", away)},
         {},
         {{1, Rect(900, 700, -800, -600)}}},
        {"a live window without a number is not paired by number",
         {saved(editor, 10, 5u, "", Rect(0, 0, 300, 200))},
         {live(1, editor, 10, std::nullopt, "", Rect(500, 500, 1200, 900))},
         {},
         {}},
        {"sorted by window id whatever order the pairs were found in",
         {saved(editor, 10, 70u, "", Rect(0, 0, 300, 200)),
          saved(editor, 10, std::nullopt, "", Rect(0, 300, 640, 480))},
         {live(7, editor, 10, 70u, "", away),
          live(2, editor, 10, std::nullopt, "", Rect(9, 9, 640, 480))},
         {},
         {{2, Rect(0, 300, 640, 480)}, {7, Rect(0, 0, 300, 200)}}},
        {"applications are matched each on their own",
         {saved(terminal, 20, std::nullopt, "Shell", Rect(0, 0, 500, 300)),
          saved(editor, 10, std::nullopt, "Doc", home)},
         {live(1, editor, 10, std::nullopt, "Shell", Rect(5, 5, 500, 300)),
          live(2, terminal, 20, std::nullopt, "Doc", Rect(1700, 300, 500, 300)),
          live(3, editor, 10, std::nullopt, "Doc", away)},
         {},
         {{2, Rect(0, 0, 500, 300)}, {3, home}}},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure, which would otherwise give only the line of the shared
        // comparison.
        SCOPED_TRACE(c.name);
        std::vector<WindowMove> expected = c.expected;
        // Frames are compared exactly here. The tolerance of 2 points applies to each of x, y,
        // width and height, and only decides whether a move is made; the move itself carries the
        // saved frame untouched, even one with a negative size.
        EXPECT_EQ(match(c.saved, c.live, c.owners), expected);
    }
}

TEST(WindowMatcher, NumberMatchedAndTitleTakenWindowsAreNotOfferedAgain) {
    // The first saved window takes the live window by number; the second, whose size and title
    // fit that same live window, must not get it and finds the other by size.
    const std::vector<SavedWindow> savedWindows = {
        saved(editor, 10, 5u, "Doc", Rect(0, 0, 800, 600)),
        saved(editor, 10, std::nullopt, "Doc", Rect(0, 700, 800, 600)),
    };
    // Window 2 has another title, so only its size can pair it: 780 by 590 is 20 + 10 = 30 away
    // from 800 by 600, within the 140 allowed.
    const std::vector<LiveWindow> liveWindows = {
        live(1, editor, 10, 5u, "Doc", Rect(10, 10, 800, 600)),
        live(2, editor, 10, 6u, "Notes", Rect(900, 0, 780, 590)),
    };
    // Both numbers are listed under process 10, but the second saved window has none, so the
    // owners do not hold it back from the later steps.
    EXPECT_THAT(match(savedWindows, liveWindows, {{5u, 10}, {6u, 10}}),
                ::testing::ElementsAre(WindowMove{1, Rect(0, 0, 800, 600)},
                                       WindowMove{2, Rect(0, 700, 800, 600)}));
}

} // namespace
} // namespace kelvane
