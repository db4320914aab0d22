// Layouts the user keeps by name: taken without touching the automatic layouts, and restored
// through the engine's restore, fitted to other displays, verified and then saved as the user's
// own arrangement.
#include "engine_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace test;
using ::testing::ElementsAre;

struct SnapshotRig : EngineRig {
    std::size_t a = 0;
    std::size_t b = 0;
    std::size_t c = 0; // on the external display
    SnapshotRig() {
        bothDisplays();
        a = world->addWindow("app.a", 10, 1u, "A", Rect(0, 0, 500, 400));
        b = world->addWindow("app.b", 20, 2u, "B", Rect(500, 0, 500, 400));
        c = world->addWindow("app.c", 30, 3u, "C", Rect(1600, 100, 800, 600));
        engine.tick(at(0)); // the first tick saves
    }
};

TEST(EngineSnapshot, TakingOneStoresNothing) {
    SnapshotRig rig;
    ASSERT_EQ(rig.store->writes, 1);
    const Layout before = rig.storedLayout();
    rig.world->place(rig.a, Rect(40, 50, 500, 400));

    const std::optional<Layout> snapshot = rig.engine.currentLayout(at(1));
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(rig.store->writes, 1);
    EXPECT_EQ(rig.storedLayout(), before);
    EXPECT_TRUE(rig.takeEvents().empty());

    // It is what a save would have stored at that moment.
    rig.engine.saveNow(at(1));
    EXPECT_EQ(rig.storedLayout(), *snapshot);

    rig.world->windowList.clear();
    EXPECT_FALSE(rig.engine.currentLayout(at(2))) << "no windows, nothing to keep";
}

TEST(EngineSnapshot, RestoredOnItsDisplaysThenVerifiedAndSavedAsTheUsersArrangement) {
    SnapshotRig rig;
    rig.setAutoRestore(false); // the user's own choice is verified all the same
    const Layout snapshot = *rig.engine.currentLayout(at(1));
    rig.world->place(rig.a, Rect(300, 300, 500, 400));
    rig.world->place(rig.b, Rect(310, 310, 500, 400));
    rig.world->place(rig.c, Rect(2000, 300, 800, 600));
    rig.world->window(rig.c).movable = false;
    rig.engine.tick(at(6)); // saved there: the automatic layout now differs from the snapshot
    ASSERT_EQ(savedFrame(rig.storedLayout(), 1u), Rect(300, 300, 500, 400));
    rig.takeEvents();

    EXPECT_EQ(rig.engine.restoreLayout(snapshot, at(10)), EngineEvent::restored(3, false));
    EXPECT_THAT(rig.takeEvents(), ElementsAre(EngineEvent::restored(3, false)));
    EXPECT_EQ(rig.world->frameOf(rig.a), Rect(0, 0, 500, 400));
    EXPECT_EQ(rig.world->frameOf(rig.b), Rect(500, 0, 500, 400));
    EXPECT_EQ(rig.steps.verifyAt(), at(14));

    // The verification pass tries the window that did not move again, quietly, and marks it.
    rig.world->moves.clear();
    rig.tickEvery(1, 11, 14);
    ASSERT_EQ(rig.world->moves.size(), 1u);
    EXPECT_EQ(rig.world->moves[0].frame, Rect(1600, 100, 800, 600));
    EXPECT_FALSE(rig.engine.isBusy());
    EXPECT_EQ(rig.steps.stuck().at(3u), Rect(2000, 300, 800, 600));
    EXPECT_THAT(rig.takeEvents(), ElementsAre(EngineEvent::restored(1, false)));

    // The next periodic save keeps the snapshot's arrangement, the stuck window at the place it
    // was meant to reach.
    rig.tickEvery(1, 15, 19);
    const Layout saved = rig.storedLayout();
    EXPECT_EQ(savedFrame(saved, 1u), Rect(0, 0, 500, 400));
    EXPECT_EQ(savedFrame(saved, 2u), Rect(500, 0, 500, 400));
    EXPECT_EQ(savedFrame(saved, 3u), Rect(1600, 100, 800, 600));
}

TEST(EngineSnapshot, OnAnotherArrangementItIsFittedLikeAnAdaptedLayout) {
    SnapshotRig rig;
    const Layout snapshot = *rig.engine.currentLayout(at(1));
    // The external display now stands to the left of the built-in one.
    rig.world->display(externalUUID)->frame = Rect(-1920, 0, 1920, 1080);
    rig.world->place(rig.a, Rect(100, 100, 500, 400));
    rig.world->place(rig.c, Rect(200, 200, 800, 600));

    EXPECT_EQ(rig.engine.restoreLayout(snapshot, at(10)), EngineEvent::restored(2, false));
    EXPECT_EQ(rig.world->frameOf(rig.a), Rect(0, 0, 500, 400));
    EXPECT_EQ(rig.world->frameOf(rig.b), Rect(500, 0, 500, 400));
    EXPECT_EQ(rig.world->frameOf(rig.c), Rect(1600 - 1512 - 1920, 100, 800, 600));
    const DisplayConfiguration now = rig.displays();
    EXPECT_EQ(rig.steps.userLayout(), snapshot.adapted(now));
}

TEST(EngineSnapshot, RefusedWhileSettlingAndForgottenWhenTheDisplaysChange) {
    SnapshotRig rig;
    const Layout snapshot = *rig.engine.currentLayout(at(1));
    rig.world->place(rig.a, Rect(100, 100, 500, 400));
    rig.engine.screensChanged(at(2));
    rig.takeEvents();
    EXPECT_EQ(rig.engine.restoreLayout(snapshot, at(3)), EngineEvent::busy());
    EXPECT_THAT(rig.takeEvents(), ElementsAre(EngineEvent::busy()));
    EXPECT_TRUE(rig.world->moves.empty());

    rig.tickEvery(0.5, 3, 30); // settles and restores the automatic layout
    ASSERT_FALSE(rig.engine.isBusy());
    EXPECT_TRUE(rig.engine.restoreLayout(snapshot, at(31)));
    EXPECT_TRUE(rig.steps.userLayout());
    rig.engine.screensChanged(at(32));
    EXPECT_FALSE(rig.steps.userLayout());
    EXPECT_FALSE(rig.steps.verifyAt());

    rig.world->displayList.clear();
    rig.tickEvery(0.5, 33, 60);
    EXPECT_EQ(rig.engine.restoreLayout(snapshot, at(61)), std::nullopt) << "no displays";
}

} // namespace
} // namespace kelvane
