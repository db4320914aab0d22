// The restore side: restore, "Restore Layout Now", pending windows and stuck windows.
#include "engine_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Three windows saved in place on the built-in display.
struct RestoreRig : EngineRig {
    // Handles for reaching the scripted windows, not window numbers: pending() and stuck() report
    // the numbers 1, 2 and 3 given in the constructor.
    std::size_t a = 0;
    std::size_t b = 0;
    std::size_t c = 0;
    explicit RestoreRig(EngineSettings settings = {}) : EngineRig(std::move(settings)) {
        builtInOnly();
        a = world->addWindow("app.a", 10, 1u, "A", Rect(0, 0, 500, 400));
        b = world->addWindow("app.b", 20, 2u, "B", Rect(500, 0, 500, 400));
        c = world->addWindow("app.c", 30, 3u, "C", Rect(0, 400, 500, 400));
        // Saved without an announcement, so the events a test takes later are its own.
        steps.capture(steps.currentDisplays(), at(0), Announce::no);
    }
    // Goes straight to the restore step, so a test can pick the kind without waiting for the
    // engine's timers.
    std::optional<EngineEvent> restore(RestoreKind kind) {
        return steps.restore(steps.currentDisplays(), kind);
    }
};

// Each kind of restore returns noLayout when nothing is stored, but only the manual and the
// automatic one announce it: three calls, two events.
TEST(EngineRestore, WithoutALayoutOrDisplays) {
    EngineRig rig;
    rig.builtInOnly();
    rig.world->addWindow("app.a", 10, 1u, "A", Rect(0, 0, 500, 400));
    EXPECT_EQ(rig.engine.restoreNow(), EngineEvent::noLayout());
    EXPECT_EQ(rig.steps.restore(rig.displays(), RestoreKind::automatic), EngineEvent::noLayout());
    EXPECT_EQ(rig.steps.restore(rig.displays(), RestoreKind::verification),
              EngineEvent::noLayout());
    EXPECT_THAT(rig.takeEvents(), ElementsAre(EngineEvent::noLayout(), EngineEvent::noLayout()))
        << "the quiet restore does not announce it";

    // Without displays there is no configuration to look up, so the result is empty instead of
    // noLayout and no event follows.
    rig.world->displayList.clear();
    EXPECT_EQ(rig.engine.restoreNow(), std::nullopt);
    EXPECT_THAT(rig.takeEvents(), IsEmpty());
}

TEST(EngineRestore, AnnouncesEvenWhenNothingMovedUnlessQuiet) {
    RestoreRig rig;
    // Off by exactly 2 in each measure (width 502 against 500, height 398 against 400), which
    // still counts as in place.
    rig.world->place(rig.a, Rect(2, 2, 502, 398)); // within the tolerance
    EXPECT_EQ(rig.engine.restoreNow(), EngineEvent::restored(0, false));
    EXPECT_EQ(rig.restore(RestoreKind::automatic), EngineEvent::restored(0, true));
    EXPECT_EQ(rig.restore(RestoreKind::verification), EngineEvent::restored(0, true));
    // Three restores but two events, as the verification stays quiet. The flag is false for the
    // manual restore and true for the automatic one.
    EXPECT_THAT(rig.takeEvents(),
                ElementsAre(EngineEvent::restored(0, false), EngineEvent::restored(0, true)));
    EXPECT_TRUE(rig.world->moves.empty());
}

TEST(EngineRestore, MovesOnlyWindowsOfApplicationsNotExcluded) {
    RestoreRig rig;
    rig.world->place(rig.a, Rect(50, 50, 500, 400));
    rig.world->place(rig.b, Rect(60, 60, 500, 400));
    // Excluded only after the capture, so b is still in the stored layout and the restore itself
    // has to skip it.
    rig.excludeBundle("app.b");
    EXPECT_EQ(rig.engine.restoreNow(), EngineEvent::restored(1, false));
    EXPECT_THAT(rig.world->moves, ElementsAre(WindowMove{1, Rect(0, 0, 500, 400)}));
    EXPECT_EQ(rig.world->frameOf(rig.b), Rect(60, 60, 500, 400));
    EXPECT_EQ(rig.world->ignoredMoves, 0u) << "moves act on the latest listing";
}

TEST(EngineRestore, AutomaticRestoreRemembersWindowsThatExistOutOfSight) {
    RestoreRig rig;
    rig.world->setVisible(rig.a, false); // another Space
    rig.world->setVisible(rig.b, false);
    // The layout has number 2 with process 20. Number and process must both match for a hidden
    // window to be remembered, so b is not, nor is the closed c.
    rig.world->window(rig.b).pid = 21; // relaunched: a different process now
    rig.world->close(rig.c);
    rig.restore(RestoreKind::automatic);
    EXPECT_THAT(rig.steps.pending(), UnorderedElementsAre(1u));

    rig.excludeBundle("app.a");
    // A second restore builds the pending set afresh instead of adding to it, so a goes as soon as
    // its application is excluded.
    rig.restore(RestoreKind::verification);
    EXPECT_THAT(rig.steps.pending(), IsEmpty()) << "replaced, excluded windows left out";
}

TEST(EngineRestore, ManualRestoreNeverAddsPendingWindowsOnlyRemovesVisibleOnes) {
    RestoreRig rig;
    rig.world->setVisible(rig.a, false);
    rig.world->setVisible(rig.b, false);
    // With a and b out of sight the manual restore records neither; the quiet restore that follows
    // records both.
    rig.engine.restoreNow();
    EXPECT_THAT(rig.steps.pending(), IsEmpty());
    rig.restore(RestoreKind::verification);
    ASSERT_THAT(rig.steps.pending(), UnorderedElementsAre(1u, 2u));
    rig.world->setVisible(rig.b, true);
    // b is visible again and leaves the set; a is still hidden, and the manual restore leaves its
    // entry alone.
    rig.engine.restoreNow();
    EXPECT_THAT(rig.steps.pending(), UnorderedElementsAre(1u));
}

TEST(EngineRestore, PendingWindowsArePlacedWhenTheyAppearAndDroppedWhenGone) {
    RestoreRig rig;
    rig.engine.tick(at(1)); // idle with a known configuration
    rig.world->setVisible(rig.a, false);
    rig.world->setVisible(rig.b, false);
    rig.world->setVisible(rig.c, false);
    rig.restore(RestoreKind::verification);
    ASSERT_EQ(rig.steps.pending().size(), 3u);

    // a comes back moved, b in place, c's process has quit.
    rig.world->setVisible(rig.a, true);
    rig.world->place(rig.a, Rect(300, 300, 500, 400));
    rig.world->setVisible(rig.b, true);
    rig.world->close(rig.c);
    // One tick settles all three: a is 300 points off and is moved, b is in place and just leaves,
    // c no longer exists and is dropped. The event therefore counts 1.
    rig.engine.tick(at(2));
    EXPECT_THAT(rig.takeEvents(), ElementsAre(EngineEvent::restored(1, true)));
    EXPECT_THAT(rig.world->moves, ElementsAre(WindowMove{1, Rect(0, 0, 500, 400)}));
    EXPECT_THAT(rig.steps.pending(), IsEmpty());

    // Placed windows that need no move leave without a word.
    rig.world->setVisible(rig.b, false);
    rig.restore(RestoreKind::verification);
    ASSERT_THAT(rig.steps.pending(), UnorderedElementsAre(2u));
    rig.world->setVisible(rig.b, true);
    // A change of Space handles pending windows too, without waiting for the next tick.
    rig.engine.spaceChanged(at(3));
    EXPECT_THAT(rig.steps.pending(), IsEmpty());
    EXPECT_THAT(rig.takeEvents(), IsEmpty());
}

TEST(EngineRestore, PendingIsForgottenWithoutAutomaticRestoreOrALayout) {
    RestoreRig rig;
    rig.world->setVisible(rig.a, false);
    rig.restore(RestoreKind::verification);
    ASSERT_FALSE(rig.steps.pending().empty());
    // With automatic restore off, the tick drops the entry and leaves a at (300, 300), although it
    // is now visible and out of place.
    rig.setAutoRestore(false);
    rig.world->setVisible(rig.a, true);
    rig.world->place(rig.a, Rect(300, 300, 500, 400));
    rig.engine.tick(at(1));
    EXPECT_THAT(rig.steps.pending(), IsEmpty());
    EXPECT_TRUE(rig.world->moves.empty());

    RestoreRig other;
    other.world->setVisible(other.a, false);
    other.restore(RestoreKind::verification);
    // Both maps must be emptied: a layout kept for the same set of displays could otherwise still
    // stand in for the exact one.
    other.store->layouts.clear();
    other.store->latestBySet.clear();
    other.steps.restorePending(other.steps.currentDisplays());
    EXPECT_THAT(other.steps.pending(), IsEmpty());
}

TEST(EngineRestore, MarkStuckRecordsWindowsAwayFromTheirSavedOrigin) {
    RestoreRig rig;
    // Added after the rig's own capture, so it takes the save below to bring d into the layout.
    const std::size_t d = rig.world->addWindow("app.d", 40, 4u, "D", Rect(500, 400, 500, 400));
    rig.engine.saveNow(at(1));
    rig.world->place(rig.a, Rect(3, 0, 500, 400));     // 3 points off: stuck
    // Both offsets are 2, within the tolerance, and for a window that is not maximised the size is
    // not considered: 300 by 200 against 500 by 400 still counts as arrived.
    rig.world->place(rig.b, Rect(502, 2, 300, 200));   // at its origin, wrong size: not stuck
    rig.world->place(rig.c, Rect(300, 300, 500, 400)); // away, but now another process
    rig.world->window(rig.c).pid = 31;
    rig.world->setVisible(d, false); // not visible: nothing to say
    rig.steps.markStuck(rig.steps.currentDisplays());
    // Each entry pairs the window number with the frame where the window is now, not with its
    // saved frame.
    EXPECT_THAT(rig.steps.stuck(),
                UnorderedElementsAre(std::pair{WindowNumber{1}, Rect(3, 0, 500, 400)}));

    // Marking again replaces the recorded frame, so the entry follows the window from (3, 0) to
    // (10, 10).
    rig.world->place(rig.a, Rect(10, 10, 500, 400));
    rig.steps.markStuck(rig.steps.currentDisplays());
    EXPECT_THAT(rig.steps.stuck(),
                UnorderedElementsAre(std::pair{WindowNumber{1}, Rect(10, 10, 500, 400)}));
    // Back at its saved origin, yet marking does not take the entry out.
    rig.world->place(rig.a, Rect(0, 0, 500, 400));
    rig.steps.markStuck(rig.steps.currentDisplays());
    EXPECT_EQ(rig.steps.stuck().size(), 1u) << "only the save cycle removes entries";
}

TEST(EngineRestore, AMaximisedWindowIsMaximisedAgainAndCountsAsArrivedOnItsDisplay) {
    RestoreRig rig;
    // Set before the save, so that the layout holds the maximised state along with the frame.
    rig.world->window(rig.a).maximized = Maximized::both;
    rig.engine.saveNow(at(1));
    // Released and moved onto the other display, as a window manager does when one goes.
    rig.world->window(rig.a).maximized.reset();
    rig.world->place(rig.a, Rect(2000, 0, 400, 300));
    rig.steps.restore(rig.steps.currentDisplays(), RestoreKind::automatic);
    // The move carries the saved frame and the maximised state together, so one request brings
    // back both.
    EXPECT_EQ(rig.world->moves.back(), (WindowMove{1, Rect(0, 0, 500, 400), Maximized::both}));
    EXPECT_EQ(rig.world->window(rig.a).maximized, Maximized::both);

    // Maximised there with other decorations: it arrived; maximised elsewhere: it is stuck.
    rig.world->place(rig.a, Rect(1, 1, 498, 398));
    rig.steps.markStuck(rig.steps.currentDisplays());
    EXPECT_THAT(rig.steps.stuck(), IsEmpty());
    // Size and state fit, but x is 2000 instead of 0: being maximised does not count as arrival on
    // the wrong display.
    rig.world->place(rig.a, Rect(2000, 0, 500, 400));
    rig.steps.markStuck(rig.steps.currentDisplays());
    EXPECT_THAT(rig.steps.stuck(),
                UnorderedElementsAre(std::pair{WindowNumber{1}, Rect(2000, 0, 500, 400)}));
}

} // namespace
} // namespace kelvane
