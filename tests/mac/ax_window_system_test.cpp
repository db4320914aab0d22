/*
 * Checks the window system's own pid, the trust question and moving windows, largely by reading
 * the simulated desktop's log of platform calls. A move takes an id from the latest listing, so
 * the Move fixture lists two windows first and then clears the log, leaving just the calls of the
 * move itself. From there the tests follow the order of the writes, how long an id stays good, and
 * which references are released or kept.
 */
#include "mac_test_support.hpp"

namespace kelvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AXWindowSystemBasics : public MacDesktopTest {};

TEST_F(AXWindowSystemBasics, ReadsItsOwnPidOnceAtConstruction) {
    // Has to be set before the first system() call, which constructs the window system and so
    // reads the pid.
    desktop->ownPID = 4242;
    desktop->addApplication("com.kelvane.app", 4242).addWindow("Welcome", Rect(0, 0, 500, 400));
    desktop->addApplication("com.example.editor", 501).addWindow("A", Rect(0, 0, 100, 100));

    EXPECT_EQ(system().ownPID(), 4242);
    system().windows();
    const std::vector<LiveWindow> windows = system().windows();

    // Two windows exist, but the one of process 4242 is left out as the window system's own. The
    // count below stays at 1 although the pid was asked for and two listings were made.
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].pid, 501);
    EXPECT_EQ(desktop->count("currentProcessIdentifier"), 1u);
}

TEST_F(AXWindowSystemBasics, AsksTrustWithoutAnInstanceAndNeverPrompts) {
    for (const bool trusted : {true, false}) {
        desktop->trusted = trusted;
        desktop->clearLog();
        // No system() call comes before this, so no window system exists and the log can hold
        // nothing but the question itself.
        EXPECT_EQ(AXWindowSystem::isTrusted(*desktop), trusted);
        EXPECT_THAT(desktop->calls(), ElementsAre("isProcessTrusted()"));
    }
}

class Move : public MacDesktopTest {
protected:
    void SetUp() override {
        SimulatedApplication& app = desktop->addApplication("com.example.editor", 501);
        app.addWindow("A", Rect(0, 0, 100, 100));
        app.addWindow("B", Rect(50, 50, 300, 200));
        // The listing gives A the id 1 and B the id 2. The simulated desktop counts windows from 0
        // instead, so id 2 is window(501, 1) and appears in the log as win501.2.
        listed = system().windows();
        ASSERT_EQ(listed.size(), 2u);
        desktop->clearLog();
    }

    std::vector<std::string> writes() const { return desktop->callsTo("setAttributeValue"); }

    std::vector<LiveWindow> listed;
};

TEST_F(Move, WritesSizePositionSizeWithTheFrameUnchanged) {
    const Rect frames[] = {
        Rect(1512.25, -20.5, 800.75, 600.125),     // fractions stay
        Rect(-5000, 99999, 10, 10),                // far off every display
        Rect(100, 100, -50, -40),                  // a negative size is not normalised
        Rect(0.1, 0.2, 1e-9, 123456789.987654321), // no rounding
    };
    for (const Rect& frame : frames) {
        SCOPED_TRACE(testing::PrintToString(frame.origin.x));
        // Without this the second frame would find six writes in the log instead of three.
        desktop->clearLog();

        system().move(2, frame);

        const std::vector<SimulatedCall> log = desktop->log();
        std::vector<SimulatedCall> sets;
        std::string pointRef;
        std::string sizeRef;
        // The results of the create calls are remembered here, so the writes can be matched to the
        // very values made from this frame. Both size writes must carry the same reference, which
        // means one size value serves twice.
        for (const SimulatedCall& call : log) {
            if (call.function == "setAttributeValue") {
                sets.push_back(call);
            } else if (call.function == "createPointValue") {
                pointRef = call.result;
                EXPECT_EQ(call.arguments, (std::vector<std::string>{formatNumber(frame.origin.x),
                                                                    formatNumber(frame.origin.y)}));
            } else if (call.function == "createSizeValue") {
                sizeRef = call.result;
                EXPECT_EQ(call.arguments,
                          (std::vector<std::string>{formatNumber(frame.size.width),
                                                    formatNumber(frame.size.height)}));
            }
        }
        ASSERT_EQ(sets.size(), 3u);
        EXPECT_EQ(sets[0].text(), "setAttributeValue(win501.2, AXSize, " + sizeRef + ")");
        EXPECT_EQ(sets[1].text(), "setAttributeValue(win501.2, AXPosition, " + pointRef + ")");
        EXPECT_EQ(sets[2].text(), "setAttributeValue(win501.2, AXSize, " + sizeRef + ")");
        // Compared exactly, with no tolerance, so any rounding or clamping on the way would show.
        // The other window must stay where it was.
        EXPECT_EQ(desktop->window(501, 1).frame, frame);
        EXPECT_EQ(desktop->window(501, 0).frame, Rect(0, 0, 100, 100));
    }
}

TEST_F(Move, DoesNothingAtAllForAnIdTheLatestListingDidNotGive) {
    // The listing gave ids 1 and 2, so 0 and 3 are the nearest misses on either side.
    for (const std::int64_t id :
         {std::int64_t{0}, std::int64_t{-1}, std::int64_t{3}, std::int64_t{1} << 40}) {
        system().move(id, Rect(0, 0, 10, 10));
    }
    // Even creating a position or size value would show up here, so the id has to be looked up
    // first.
    EXPECT_THAT(desktop->calls(), IsEmpty());
}

TEST_F(Move, ReachesTheSameWindowTwiceBetweenListings) {
    system().move(1, Rect(10, 10, 200, 200));
    system().move(1, Rect(20, 20, 300, 300));

    EXPECT_THAT(writes(), testing::Each(testing::StartsWith("setAttributeValue(win501.1, ")));
    EXPECT_EQ(writes().size(), 6u);
    EXPECT_EQ(desktop->window(501, 0).frame, Rect(20, 20, 300, 300));
    // Moving does not use up the element: both stay held until the next listing, which is why the
    // second move still finds its window.
    EXPECT_EQ(system().elements().size(), 2u);
}

TEST_F(Move, ActsOnTheWindowOfTheNewestListing) {
    // A minimised window drops out of the listing, and ids are given afresh from 1, so B moves
    // from id 2 to id 1.
    desktop->window(501, 0).minimized = true;
    ASSERT_EQ(system().windows().size(), 1u);
    desktop->clearLog();

    system().move(1, Rect(5, 5, 50, 50)); // id 1 is now window B
    system().move(2, Rect(5, 5, 50, 50)); // no longer listed

    // Three writes, not six: the move of id 2 finds nothing, even though the listing before had
    // such an id.
    EXPECT_EQ(writes().size(), 3u);
    EXPECT_EQ(desktop->window(501, 1).frame, Rect(5, 5, 50, 50));
    EXPECT_EQ(desktop->window(501, 0).frame, Rect(0, 0, 100, 100));
}

TEST_F(Move, WritesAllThreeEvenWhenTheWindowRefusesThem) {
    desktop->window(501, 0).movable = false;

    system().move(1, Rect(10, 10, 20, 20));

    // A refused write does not cut the sequence short; the remaining ones are still tried.
    EXPECT_EQ(writes().size(), 3u);
    EXPECT_EQ(desktop->window(501, 0).frame, Rect(0, 0, 100, 100));
}

TEST_F(Move, WritesNothingWhenAValueCannotBeMade) {
    desktop->pointCreationFails = true;
    system().move(1, Rect(10, 10, 20, 20));
    // The position value is made first, and its failure ends the move before a size value is
    // tried, so there is nothing to release.
    EXPECT_THAT(desktop->calls(), ElementsAre("createPointValue(10, 10)"));

    desktop->pointCreationFails = false;
    desktop->sizeCreationFails = true;
    desktop->clearLog();
    system().move(1, Rect(10, 10, 20, 20));
    EXPECT_THAT(writes(), IsEmpty());
    EXPECT_EQ(desktop->count("release"), 1u); // the position value made first
    // What is still alive is exactly the elements kept from the listing, so the early way out
    // leaks nothing.
    EXPECT_EQ(desktop->liveReferences(), system().elements().size());
}

TEST_F(Move, ReleasesBothValuesAndKeepsTheElement) {
    system().move(1, Rect(10, 10, 20, 20));

    EXPECT_EQ(desktop->count("release"), 2u);
    // The two left are the elements of A and B; releasing one of them with the values would break
    // later moves.
    EXPECT_EQ(desktop->liveReferences(), 2u);
    ASSERT_EQ(system().elements().count(1), 1u);
}

} // namespace
} // namespace kelvane
