// The arrangement beyond frames: a snapshot brings back each window's desktop and the order in
// which its windows lie; the automatic restore brings back desktops only.
#include "engine_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace kelvane {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using DesktopMove = ScriptedWindowSystem::DesktopMove;

// Four windows over three desktops, stacked a (lowest), c, b, d; d is minimised on desktop 2.
struct ArrangementRig : EngineRig {
    std::size_t a = 0;
    std::size_t b = 0;
    std::size_t c = 0;
    std::size_t d = 0;

    ArrangementRig() {
        bothDisplays();
        a = add("app.a", 10, 1u, Rect(0, 0, 500, 400), 0, 10);
        b = add("app.b", 20, 2u, Rect(500, 0, 500, 400), 1, 30);
        c = add("app.c", 30, 3u, Rect(1600, 100, 800, 600), 2, 20);
        d = add("app.d", 40, 4u, Rect(100, 500, 400, 300), 2, 40);
    }

    std::size_t add(const std::string& bundle, ProcessID pid, WindowNumber number, Rect frame,
                    DesktopIndex desktop, StackingPlace stacking) {
        const std::size_t handle = world->addWindow(bundle, pid, number, bundle.substr(4), frame);
        world->window(handle).desktop = desktop;
        world->window(handle).stacking = stacking;
        return handle;
    }

    std::optional<DesktopIndex> desktopOf(std::size_t handle) {
        return world->window(handle).desktop;
    }
};

TEST(EngineArrangement, ASnapshotKeepsDesktopsAndTheOrderOfItsOwnWindows) {
    ArrangementRig rig;
    rig.world->window(rig.b).stacking.reset(); // a window system that cannot tell its place
    const Layout snapshot = *rig.engine.currentLayout(at(1));
    ASSERT_EQ(snapshot.windows.size(), 4u);
    struct Case {
        std::optional<DesktopIndex> desktop;
        std::optional<StackingPlace> stacking;
    };
    const Case expected[] = {{0u, 0u}, {1u, std::nullopt}, {2u, 1u}, {2u, 2u}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(snapshot.windows[i].bundleID);
        EXPECT_EQ(snapshot.windows[i].desktop, expected[i].desktop);
        EXPECT_EQ(snapshot.windows[i].stacking, expected[i].stacking)
            << "ranked among the layout's windows, not among all on screen";
    }

    // Raised in another order: the arrangement changed, so the next save writes again.
    const auto writes = rig.store->writes;
    rig.world->window(rig.a).stacking = 50;
    rig.tickEvery(5, 6, 6);
    EXPECT_EQ(rig.store->writes, writes + 1);
    EXPECT_EQ(rig.storedLayout().windows[0].stacking, 2u) << "above c and d; b has no place";
}

TEST(EngineArrangement, ASnapshotRestoreSetsDesktopsThenPlacesThenRestacks) {
    ArrangementRig rig;
    const Layout snapshot = *rig.engine.currentLayout(at(1));
    // Everything gathered on desktop 0, moved and raised in reverse; d minimised there.
    rig.world->currentDesktop = 0;
    for (const std::size_t handle : {rig.a, rig.b, rig.c, rig.d}) {
        rig.world->window(handle).desktop = 0;
    }
    rig.world->place(rig.a, Rect(40, 40, 500, 400));
    rig.world->place(rig.c, Rect(60, 60, 800, 600));
    rig.world->window(rig.a).stacking = 90;
    rig.world->window(rig.b).stacking = 80;
    rig.world->window(rig.c).stacking = 70;
    rig.world->setVisible(rig.d, false);
    rig.takeEvents();

    // a: placed; b and c: sent to their desktops (c placed too); d: sent without being shown.
    EXPECT_EQ(rig.engine.restoreLayout(snapshot, at(10)), EngineEvent::restored(3, false));
    EXPECT_THAT(rig.world->desktopMoves,
                ElementsAre(DesktopMove{2u, 1u}, DesktopMove{3u, 2u}, DesktopMove{4u, 2u}));
    EXPECT_EQ(rig.desktopOf(rig.b), 1u);
    EXPECT_EQ(rig.desktopOf(rig.c), 2u);
    EXPECT_EQ(rig.desktopOf(rig.d), 2u);
    EXPECT_FALSE(rig.world->window(rig.d).visible) << "it is not shown on the way";
    EXPECT_EQ(rig.world->frameOf(rig.a), Rect(0, 0, 500, 400));
    EXPECT_EQ(rig.world->frameOf(rig.c), Rect(1600, 100, 800, 600));
    // Ids of the listing: a 1, b 2, c 3; saved order a, c, b.
    EXPECT_THAT(rig.world->restacks, ElementsAre(std::vector<std::int64_t>{1, 3, 2}));
    EXPECT_EQ(rig.world->stackingOrder(), (std::vector<std::size_t>{rig.d, rig.a, rig.c, rig.b}));

    // The verification pass finds them arrived (a on the desktop in view, the others away from
    // it) and does not restack again.
    rig.world->moves.clear();
    rig.tickEvery(1, 11, 14);
    EXPECT_THAT(rig.world->moves, IsEmpty());
    EXPECT_EQ(rig.world->restacks.size(), 1u);
    EXPECT_THAT(rig.steps.stuck(), IsEmpty());

    // The next save keeps the windows sent away where the snapshot put them, not where the
    // layout saved before the restore had them.
    rig.tickEvery(1, 15, 20);
    const Layout saved = rig.storedLayout();
    const auto savedWindow = [&](WindowNumber number) {
        return *std::find_if(saved.windows.begin(), saved.windows.end(),
                             [&](const SavedWindow& w) { return w.windowNumber == number; });
    };
    EXPECT_EQ(savedWindow(2u).desktop, 1u);
    EXPECT_EQ(savedWindow(3u).desktop, 2u);
    EXPECT_EQ(savedWindow(3u).frame, Rect(1600, 100, 800, 600));
    EXPECT_EQ(savedWindow(4u).desktop, 2u);
}

TEST(EngineArrangement, AlreadyInOrderIsNotRestackedAndAPlainRestoreNeverRestacks) {
    ArrangementRig rig;
    const Layout snapshot = *rig.engine.currentLayout(at(1));
    // Other windows between them change nothing: only their order among themselves counts.
    rig.world->window(rig.c).stacking = 25;
    rig.engine.restoreLayout(snapshot, at(2));
    EXPECT_THAT(rig.world->restacks, IsEmpty());

    rig.world->window(rig.a).stacking = 99;
    rig.engine.restoreNow();
    EXPECT_THAT(rig.world->restacks, IsEmpty());
    rig.engine.restoreLayout(snapshot, at(3));
    EXPECT_THAT(rig.world->restacks, ElementsAre(std::vector<std::int64_t>{1, 3, 2, 4}));
}

// On desktop 1, b on the external display. The display goes; the window manager moves b to
// the built-in display and to desktop 0, where the user then works; the display comes back.
TEST(EngineArrangement, AutomaticRestoreReturnsWindowsToTheirDesktopsAndLeavesTheOrder) {
    for (const bool refuses : {false, true}) {
        SCOPED_TRACE(refuses ? "b refuses its desktop" : "b goes back");
        ArrangementRig rig;
        rig.world->close(rig.c);
        rig.world->close(rig.d);
        rig.world->window(rig.a).desktop = 1;
        rig.world->place(rig.b, Rect(1600, 100, 500, 400));
        rig.world->currentDesktop = 1;
        rig.tickEvery(1, 0, 1);
        ASSERT_EQ(savedFrame(rig.storedLayout(), 2u), Rect(1600, 100, 500, 400));

        rig.world->removeDisplay(externalUUID);
        rig.world->place(rig.b, Rect(200, 100, 500, 400));
        rig.world->window(rig.b).desktop = 0;
        rig.world->window(rig.b).stacking = 5; // now below a
        rig.world->window(rig.b).keepsDesktop = refuses;
        rig.world->currentDesktop = 0;
        rig.engine.screensChanged(at(10));
        rig.tickEvery(1, 11, 20);
        rig.world->addDisplay(externalUUID, externalFrame);
        rig.engine.screensChanged(at(30));
        rig.world->moves.clear();
        rig.takeEvents();
        rig.tickEvery(1, 31, 33); // settled at 32: the automatic restore

        EXPECT_THAT(rig.world->desktopMoves, ElementsAre(DesktopMove{2u, 1u}));
        EXPECT_EQ(rig.world->frameOf(rig.b), Rect(1600, 100, 500, 400));
        EXPECT_THAT(rig.steps.pending(), UnorderedElementsAre(1u)) << "a waits on desktop 1";
        EXPECT_THAT(rig.takeEvents(), ElementsAre(EngineEvent::restored(1, true)));

        rig.tickEvery(1, 34, 36); // the verification pass
        EXPECT_THAT(rig.world->restacks, IsEmpty()) << "the order is left as it is";
        EXPECT_EQ(rig.world->window(rig.b).stacking, 5u);
        if (refuses) {
            EXPECT_EQ(rig.world->desktopMoves.size(), 2u) << "tried again";
            EXPECT_THAT(rig.steps.stuck(), ElementsAre(std::pair<const WindowNumber, Rect>(
                                               2u, Rect(1600, 100, 500, 400))));
        } else {
            EXPECT_EQ(rig.world->desktopMoves.size(), 1u);
            EXPECT_THAT(rig.steps.stuck(), IsEmpty());
        }
    }
}

// Whether the automatic restore may trust a saved desktop depends on what the window manager
// says of its desktops at the save and at the restore: only shared desktops that stayed the same
// keep their meaning. b was on desktop 1 on the external display; it is on desktop 0 now.
TEST(EngineArrangement, AutomaticRestoreSendsToSavedDesktopsOnlyWhileTheyMeanTheSame) {
    const DesktopSet three{3, {"one", "two", "three"}, false};
    DesktopSet four = three;
    four.count = 4;
    four.names.emplace_back("four");
    DesktopSet renamed = three;
    renamed.names[1] = "mail";
    DesktopSet perOutput = three;
    perOutput.perOutput = true;
    struct Case {
        const char* name;
        std::optional<DesktopSet> atSave, atRestore;
        bool sent;
    };
    const Case cases[] = {
        {"a window system that does not tell", std::nullopt, std::nullopt, true},
        {"shared desktops, unchanged", three, three, true},
        {"told only since the save (as after a start)", std::nullopt, three, true},
        {"a workspace per output", perOutput, perOutput, false},
        {"a workspace per output once the display is back", three, perOutput, false},
        {"a desktop added while the display was away", three, four, false},
        {"a desktop renamed", three, renamed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArrangementRig rig;
        rig.world->close(rig.c);
        rig.world->close(rig.d);
        rig.world->place(rig.b, Rect(1600, 100, 500, 400));
        rig.world->desktops = c.atSave;
        rig.tickEvery(1, 0, 1);
        ASSERT_EQ(savedFrame(rig.storedLayout(), 2u), Rect(1600, 100, 500, 400));

        rig.world->removeDisplay(externalUUID);
        rig.world->place(rig.b, Rect(200, 100, 500, 400));
        rig.world->window(rig.b).desktop = 0;
        rig.engine.screensChanged(at(10));
        rig.world->addDisplay(externalUUID, externalFrame);
        rig.world->desktops = c.atRestore;
        rig.engine.screensChanged(at(20));
        rig.takeEvents();
        rig.tickEvery(1, 21, 26); // the automatic restore at 22, its verification pass after

        EXPECT_EQ(rig.world->frameOf(rig.b), Rect(1600, 100, 500, 400)) << "placed either way";
        if (c.sent) {
            EXPECT_THAT(rig.world->desktopMoves, ElementsAre(DesktopMove{2u, 1u}));
        } else {
            EXPECT_THAT(rig.world->desktopMoves, IsEmpty());
            EXPECT_EQ(rig.desktopOf(rig.b), 0u);
            EXPECT_THAT(rig.steps.stuck(), IsEmpty()) << "its desktop is not held against it";
        }
        EXPECT_THAT(rig.takeEvents(), ElementsAre(EngineEvent::restored(1, true)));
    }
}

} // namespace
} // namespace kelvane
