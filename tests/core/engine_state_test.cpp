// Engine construction, announcing and the queries the save and restore sides share.
#include "engine_test_support.hpp"

#include "kelvane/keys.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks single steps of the engine by calling them through EngineTestAccess, mostly without a
// tick, so a failure points at one step and not at a whole cycle. A test builds an EngineRig,
// arranges displays, windows or stored layouts in its world and store, then compares what the step
// returns and what it leaves in the engine. The hold is the exception: it is reached through real
// ticks, because it begins when settling ends.
TEST(EngineState, ANewEngineIsIdleAndKnowsNothing) {
    EngineSettings settings;
    // Unlike the default of 4 s, so an engine that ignored the settings it was given would fail
    // the comparison below.
    settings.verifyDelay = 1.5;
    EngineRig rig(settings);
    const Engine& engine = rig.engine;
    const EngineTestAccess& state = rig.steps;
    EXPECT_EQ(state.settings(), settings);
    EXPECT_FALSE(engine.isBusy());
    EXPECT_FALSE(engine.asleep());
    EXPECT_FALSE(state.knownKey());
    EXPECT_FALSE(state.tracker());
    EXPECT_FALSE(state.verifyAt());
    EXPECT_FALSE(state.lastSaveAt());
    EXPECT_FALSE(state.holdUntil());
    EXPECT_FALSE(state.lastEvent());
    EXPECT_THAT(state.pending(), IsEmpty());
    EXPECT_THAT(state.stuck(), IsEmpty());
    EXPECT_FALSE(rig.steps.isHeld(at(0)));
    // The counters are unsigned, so a sum of 0 means that neither the displays nor the windows
    // were read.
    EXPECT_EQ(rig.world->displaysCalls + rig.world->windowsCalls, 0u) << "construction is silent";
}

TEST(EngineState, AnnounceSetsTheLastEventThenCallsBack) {
    EngineRig rig;
    std::optional<EngineEvent> seenInside;
    // Replaces the callback the rig installed, so this one has to record the event itself.
    rig.engine.setOnEvent([&](const EngineEvent& event) {
        rig.events.push_back(event);
        seenInside = rig.steps.lastEvent();
    });
    rig.steps.announce(EngineEvent::saved(2));
    EXPECT_THAT(rig.events, ElementsAre(EngineEvent::saved(2)));
    EXPECT_EQ(seenInside, EngineEvent::saved(2)) << "lastEvent is set before the callback runs";

    // With no callback, announcing must still update lastEvent; the recorded events stay at one.
    rig.engine.setOnEvent(nullptr);
    rig.steps.announce(EngineEvent::busy());
    EXPECT_EQ(rig.steps.lastEvent(), EngineEvent::busy());
    EXPECT_EQ(rig.events.size(), 1u);
}

TEST(EngineState, CurrentDisplaysAreSortedAndEligibleWindowsSkipExcludedApplications) {
    EngineRig rig;
    rig.bothDisplays(); // listed external first
    EXPECT_EQ(rig.steps.currentDisplays().displays()[0].uuid, builtInUUID);

    rig.world->addWindow("b", 1, 1u, "", Rect(0, 0, 10, 10));
    // The excluded window is added between the other two, so the result shows that order is kept
    // and that the third window is still 3 and not renumbered to 2. move() takes that id.
    rig.world->addWindow("x", 2, 2u, "", Rect(0, 0, 10, 10));
    rig.world->addWindow("a", 3, 3u, "", Rect(0, 0, 10, 10));
    rig.excludeBundle("x");
    const std::vector<LiveWindow> windows = rig.steps.eligibleWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].bundleID, "b");
    EXPECT_EQ(windows[1].bundleID, "a");
    EXPECT_EQ(windows[1].id, 3) << "ids stay those of the window system's listing";
}

TEST(EngineState, HoldEndsExactlyAtItsEnd) {
    EngineSettings settings;
    settings.autoRestore = false;
    EngineRig rig(settings);
    rig.bothDisplays();
    rig.world->addWindow("a", 1, 1u, "", Rect(0, 0, 10, 10));
    // Stores a layout for these displays; without one, settling would not start a hold.
    rig.engine.tick(at(0));
    rig.engine.screensChanged(at(1));
    // The change at 1 is followed by 2 s of quiet, so settling ends at 3, and the hold lasts 600 s
    // from there: 3 + 600 = 603.
    rig.tickEvery(0.5, 1.5, 3.5);
    ASSERT_EQ(rig.steps.holdUntil(), at(603));

    EXPECT_TRUE(rig.steps.isHeld(at(603 - 1e-6)));
    EXPECT_EQ(rig.steps.holdUntil(), at(603));
    // isHeld() also clears a hold that has run out, so the earlier time has to be asked about
    // first.
    EXPECT_FALSE(rig.steps.isHeld(at(603)));
    EXPECT_FALSE(rig.steps.holdUntil());
}

// A layout with one window, numbered 7. Its key and its displays are taken from the same
// configuration, so it always describes the one it is saved for.
Layout sessionLayout(const DisplayConfiguration& displays, double savedAt, std::string session,
                     Rect frame) {
    return Layout{configurationKey(displays),
                  at(savedAt),
                  {SavedWindow::withTitle("a", 1, 7u, "Doc", frame)},
                  displays.displays(),
                  std::move(session)};
}

TEST(EngineState, RestorableLayoutPrefersTheExactConfiguration) {
    EngineRig rig;
    rig.bothDisplays();
    const DisplayConfiguration right = rig.displays();
    const Layout exact = sessionLayout(right, 1, "boot-1", Rect(1600, 0, 500, 500));
    rig.store->save(exact, right);
    // The same two displays in another arrangement: a different configuration key but the same
    // set, so the save below becomes the latest of that set.
    rig.world->display(externalUUID)->frame = Rect(-1920, 0, 1920, 1080);
    const DisplayConfiguration left = rig.displays();
    rig.store->save(sessionLayout(left, 2, "boot-1", Rect(-1900, 0, 500, 500)), left);

    EXPECT_EQ(rig.steps.restorableLayout(right), exact)
        << "even though the other arrangement was saved later";
}

TEST(EngineState, RestorableLayoutAdaptsTheLatestOfTheSameSet) {
    EngineRig rig;
    rig.bothDisplays();
    const DisplayConfiguration right = rig.displays();
    const Layout saved = sessionLayout(right, 1, "boot-1", Rect(1600, 100, 500, 500));
    rig.store->save(saved, right);
    rig.world->display(externalUUID)->frame = Rect(-1920, 0, 1920, 1080);
    const DisplayConfiguration left = rig.displays();

    const std::optional<Layout> adapted = rig.steps.restorableLayout(left);
    ASSERT_TRUE(adapted);
    EXPECT_EQ(*adapted, saved.adapted(left));
    EXPECT_EQ(adapted->configurationKey, configurationKey(left));
    // The window keeps its place on its display: 1600 - 1512 = 88 from the left edge, and -1920 +
    // 88 = -1832. The display's size is unchanged, and so is the window's.
    EXPECT_EQ(adapted->windows[0].frame, Rect(-1832, 100, 500, 500));

    rig.world->removeDisplay(externalUUID);
    EXPECT_FALSE(rig.steps.restorableLayout(rig.displays())) << "another set of displays";
}

TEST(EngineState, RestorableLayoutDropsWindowNumbersFromAnotherBoot) {
    struct Case {
        const char* saved;
        const char* current;
        bool numbersKept;
    };
    // Numbers survive only where both sessions are the same text. "unknown" is compared like any
    // other value: it matches itself and nothing else.
    const Case cases[] = {
        {"boot-1", "boot-1", true},   {"boot-0", "boot-1", false},  {"unknown", "unknown", true},
        {"unknown", "boot-1", false}, {"boot-1", "unknown", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + " -> " + c.current);
        EngineRig rig;
        rig.builtInOnly();
        const DisplayConfiguration displays = rig.displays();
        const Layout saved = sessionLayout(displays, 1, c.saved, Rect(0, 0, 500, 500));
        rig.store->save(saved, displays);
        // Changed after the save, as if the machine had restarted in between.
        rig.world->session = c.current;
        const std::optional<Layout> layout = rig.steps.restorableLayout(displays);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->windows[0].windowNumber.has_value(), c.numbersKept);
        Layout withoutNumbers = *layout;
        // Puts the saved number back, so comparing the whole layout shows that at most the number
        // was lost.
        withoutNumbers.windows[0].windowNumber = saved.windows[0].windowNumber;
        EXPECT_EQ(withoutNumbers, saved) << "nothing else changes";
    }
}

} // namespace
} // namespace kelvane
