// The tick and the display and Space notifications that drive the engine between its states.
#include "engine_test_support.hpp"

#include "kelvane/keys.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Walks the engine through its states with explicit times, so each expected time can be worked out
// from the ones before it. With the default settings a save is due every 5 s, settling ends after
// 2 s without a change or 20 s at the latest, verification follows 4 s later and a hold lasts 600
// s. The rig starts with both displays and one window, number 1, on the external display, but runs
// no tick: a test that needs a stored layout has to tick first. The tests then read the engine's
// state through steps and count the calls and writes that reached the world and the store.
struct TickRig : EngineRig {
    std::size_t a = 0;
    explicit TickRig(EngineSettings settings = {}) : EngineRig(std::move(settings)) {
        bothDisplays();
        a = world->addWindow("app.a", 10, 1u, "A", Rect(1600, 100, 500, 400));
    }
    // The external display goes and its window lands on the built-in one.
    void unplug(double now) {
        world->removeDisplay(externalUUID);
        world->place(a, Rect(100, 100, 500, 400));
        // The engine is told last, when both the display and the window have already changed.
        engine.screensChanged(at(now));
    }
};

TEST(EngineTick, TheFirstTickSavesAtOnceThenEverySaveInterval) {
    TickRig rig;
    rig.engine.tick(at(0));
    EXPECT_FALSE(rig.engine.isBusy()) << "no known configuration yet: nothing to settle";
    EXPECT_EQ(rig.steps.knownKey(), configurationKey(rig.displays()));
    EXPECT_EQ(rig.steps.lastSaveAt(), at(0));
    EXPECT_EQ(rig.store->writes, 1);

    rig.engine.tick(at(4.999));
    EXPECT_EQ(rig.steps.lastSaveAt(), at(0));
    rig.engine.tick(at(5.0));
    EXPECT_EQ(rig.steps.lastSaveAt(), at(5.0)) << "exactly the save interval already saves";

    // A clock that went back waits until the difference reaches the interval again.
    rig.engine.tick(at(1));
    // 9.9 - 5 = 4.9 is still too short, while 10 - 5 = 5 is due.
    rig.engine.tick(at(9.9));
    EXPECT_EQ(rig.steps.lastSaveAt(), at(5.0));
    rig.engine.tick(at(10));
    EXPECT_EQ(rig.steps.lastSaveAt(), at(10));
}

TEST(EngineTick, AnIdleTickListsWindowsOnlyWhenASaveIsDueOrWindowsArePending) {
    TickRig rig;
    rig.engine.tick(at(0));
    const std::size_t windowsCalls = rig.world->windowsCalls;
    const std::size_t displaysCalls = rig.world->displaysCalls;
    // Four ticks before the save due at 5: each reads the displays once, and none lists the
    // windows.
    rig.tickEvery(1.0, 1, 4);
    EXPECT_EQ(rig.world->windowsCalls, windowsCalls);
    EXPECT_EQ(rig.world->displaysCalls, displaysCalls + 4);
    EXPECT_EQ(rig.world->ownersCalls, 1u);
}

TEST(EngineTick, ANewKeyStartsSettlingInTheSameTick) {
    TickRig rig;
    rig.engine.tick(at(0));
    // With no notification, the tick has to notice the change by comparing the displays with the
    // known key.
    rig.world->removeDisplay(externalUUID); // no notification
    rig.engine.tick(at(1));
    ASSERT_TRUE(rig.steps.tracker());
    EXPECT_EQ(rig.steps.tracker()->startedAt, at(1));
    EXPECT_EQ(rig.steps.tracker()->lastKey, configurationKey(rig.displays()));
    EXPECT_EQ(rig.store->writes, 1);

    // The same while verifying: the verification is dropped for a new settling.
    rig.tickEvery(0.5, 1.5, 3.0);
    // Settling ended at 1 + 2 = 3, so verification is due at 7. The display comes back at 3.5,
    // while the engine is still waiting for it.
    ASSERT_TRUE(rig.steps.verifyAt());
    rig.world->addDisplay(externalUUID, externalFrame);
    rig.engine.tick(at(3.5));
    EXPECT_TRUE(rig.steps.tracker());
    EXPECT_FALSE(rig.steps.verifyAt());
}

TEST(EngineTick, SettlingWithAutomaticRestoreAnnouncesOnceThenVerifiesQuietly) {
    TickRig rig;
    rig.engine.tick(at(0));
    rig.unplug(10);
    rig.world->addDisplay(externalUUID, externalFrame);
    rig.engine.screensChanged(at(10.2)); // it came straight back
    rig.tickEvery(0.5, 10.5, 12.0);
    EXPECT_TRUE(rig.steps.tracker());
    // The second change at 10.2 restarted the quiet period, which now ends at 12.2. The tick at
    // 12.0 is too early, so this one restores, and verification is due at 12.5 + 4 = 16.5.
    rig.engine.tick(at(12.5));
    EXPECT_FALSE(rig.steps.tracker());
    EXPECT_THAT(rig.takeEvents(), ElementsAre(EngineEvent::restored(1, true)));
    EXPECT_EQ(rig.steps.verifyAt(), at(16.5));
    EXPECT_EQ(rig.steps.lastSaveAt(), at(12.5));
    EXPECT_EQ(rig.steps.knownKey(), configurationKey(rig.displays()));

    rig.world->place(rig.a, Rect(1604, 100, 500, 400)); // nudged off, not by the engine
    rig.engine.tick(at(16.0));
    EXPECT_TRUE(rig.steps.verifyAt());
    // The verification finds the window 4 points off, moves it back and saves. It announces a
    // restore here because it had something to move.
    rig.engine.tick(at(16.5));
    EXPECT_FALSE(rig.engine.isBusy());
    EXPECT_EQ(rig.steps.lastSaveAt(), at(16.5));
    EXPECT_THAT(rig.takeEvents(), ElementsAre(EngineEvent::restored(1, true)));
    EXPECT_EQ(rig.world->frameOf(rig.a), Rect(1600, 100, 500, 400));
    EXPECT_THAT(rig.steps.stuck(), IsEmpty());

    // Nothing to move: the restore that ends settling still says so, the verification does not.
    rig.engine.screensChanged(at(20));
    // Settling ends at 22 and verification falls at 26, both within these ticks, yet a single
    // event is expected.
    rig.tickEvery(0.5, 20.5, 26.5);
    EXPECT_THAT(rig.takeEvents(), ElementsAre(EngineEvent::restored(0, true)));
}

TEST(EngineTick, WindowsTheVerificationLeftAwayAreToldOnceTheyStayedThere) {
    struct Case {
        const char* name;
        bool arrivesAfterTheRetry; // the window manager carries out the second request late
        std::vector<EngineEvent> told;
    };
    // The first two events come from the restore at 12.5 and the verification at 16.5. The third,
    // whose last argument counts the windows still away, comes with the next save, and only if the
    // window has not arrived by then.
    const Case cases[] = {
        {"refused every time",
         false,
         {EngineEvent::restored(1, true), EngineEvent::restored(1, true),
          EngineEvent::restored(1, true, 1)}},
        {"there by the next look",
         true,
         {EngineEvent::restored(1, true), EngineEvent::restored(1, true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickRig rig;
        rig.engine.tick(at(0));
        rig.unplug(10);
        rig.world->window(rig.a).movable = false;
        rig.world->addDisplay(externalUUID, externalFrame);
        rig.engine.screensChanged(at(10.2));
        rig.tickEvery(0.5, 10.5, 16.5); // settled at 12.5, verified at 16.5
        // The verification's request was refused as well, so the window is remembered by its
        // number until the next save looks again.
        EXPECT_EQ(rig.steps.leftAway(), std::unordered_set<WindowNumber>{1});
        if (c.arrivesAfterTheRetry) {
            // Puts the window at its saved frame between the verification and that save, as a late
            // answer to the second request would.
            rig.world->place(rig.a, Rect(1600, 100, 500, 400));
        }
        rig.tickEvery(0.5, 17, 30); // the next save at 21.5
        EXPECT_EQ(rig.takeEvents(), c.told) << "the moves stay counted as requested";
        EXPECT_TRUE(rig.steps.leftAway().empty());
        EXPECT_EQ(rig.world->moves.size(), 2u) << "one restore and its verification, no more";
    }
}

TEST(EngineTick, SettlingOnDisplaysWithoutALayoutAnnouncesNoLayoutAndStillVerifies) {
    TickRig rig;
    // No tick came before, so nothing is stored and no key is known; the notification alone is
    // enough to start settling.
    rig.unplug(0);
    rig.tickEvery(0.5, 0.5, 2.5);
    EXPECT_THAT(rig.takeEvents(), ElementsAre(EngineEvent::noLayout()));
    EXPECT_EQ(rig.steps.verifyAt(), at(6.0)) << "settled 2 s after the change, verified 4 s later";
}

TEST(EngineTick, SettlingOnNoDisplaysDoesNothingMore) {
    TickRig rig;
    rig.engine.tick(at(0));
    rig.world->displayList.clear();
    rig.engine.screensChanged(at(1));
    rig.tickEvery(0.5, 1.5, 20.5);
    EXPECT_TRUE(rig.steps.tracker()) << "no displays settle only at the maximum wait";
    // 1 + 20 = 21, the maximum wait counted from the change.
    rig.engine.tick(at(21));
    EXPECT_FALSE(rig.engine.isBusy());
    // The empty key is a known value and differs from having no key, which is the state of a new
    // engine.
    EXPECT_EQ(rig.steps.knownKey(), "");
    EXPECT_THAT(rig.takeEvents(), IsEmpty());
    EXPECT_TRUE(rig.world->moves.empty());
    // Several save intervals pass here, but with no displays nothing may be written, so the first
    // tick's write stays the only one.
    rig.tickEvery(1, 22, 40);
    EXPECT_EQ(rig.store->writes, 1);
}

TEST(EngineTick, AutomaticRestoreOffHoldsUntilRestoreSaveOrTheEndOfTheHold) {
    EngineSettings settings;
    settings.autoRestore = false;

    TickRig rig(settings);
    rig.engine.tick(at(0));
    rig.unplug(10);
    rig.tickEvery(0.5, 10.5, 12.5);
    EXPECT_FALSE(rig.steps.holdUntil()) << "no layout for these displays";
    rig.world->addDisplay(externalUUID, externalFrame);
    // The layout saved at 0 fits these displays again, so settling ends at 22 with a hold until 22
    // + 600 = 622.
    rig.engine.screensChanged(at(20));
    rig.tickEvery(0.5, 20.5, 22.5);
    EXPECT_EQ(rig.steps.holdUntil(), at(622));
    EXPECT_FALSE(rig.engine.isBusy());
    EXPECT_THAT(rig.takeEvents(), IsEmpty());
    // Taken once the hold has begun. The 599 ticks that follow must add no write, although a save
    // would be due every 5 s.
    const std::int64_t writes = rig.store->writes;
    rig.tickEvery(1.0, 23, 621);
    EXPECT_EQ(rig.store->writes, writes);
    EXPECT_EQ(rig.steps.lastSaveAt(), at(22));
    rig.engine.tick(at(622));
    EXPECT_FALSE(rig.steps.holdUntil());
    EXPECT_EQ(rig.steps.lastSaveAt(), at(622)) << "the hold is over at exactly its end";
    EXPECT_EQ(rig.store->writes, writes + 1);

    TickRig manual(settings);
    manual.engine.tick(at(0));
    // The displays have not changed at all; the notification by itself leads to settling and then
    // to a hold.
    manual.engine.screensChanged(at(1));
    manual.tickEvery(0.5, 1.5, 3.5);
    ASSERT_TRUE(manual.steps.holdUntil());
    manual.engine.saveNow(at(4));
    EXPECT_FALSE(manual.steps.holdUntil());
    // saveNow() ended the first hold, so a second one has to be set up, from 5 + 2 = 7, to see it
    // ended by a display change.
    manual.engine.screensChanged(at(5));
    manual.tickEvery(0.5, 5.5, 7.5);
    ASSERT_TRUE(manual.steps.holdUntil());
    manual.engine.screensChanged(at(8));
    EXPECT_FALSE(manual.steps.holdUntil()) << "a new display change ends it too";
}

// Between two ticks the shell has the displays checked alone: a change starts settling there,
// and nothing else a tick does happens.
TEST(EngineTick, CheckingTheDisplaysStartsSettlingOnAChangeAndDoesNothingElse) {
    TickRig rig;
    const std::size_t before = rig.world->displaysCalls;
    rig.engine.checkDisplays(at(0));
    EXPECT_EQ(rig.world->displaysCalls, before) << "nothing known to compare with yet";
    rig.engine.tick(at(0));
    const std::size_t windowsCalls = rig.world->windowsCalls;
    // The save has been due since 5. Checking the displays must neither make it nor list the
    // windows.
    rig.engine.checkDisplays(at(5.5));
    EXPECT_FALSE(rig.engine.isBusy());
    EXPECT_EQ(rig.steps.lastSaveAt(), at(0)) << "a due save waits for the tick";
    EXPECT_EQ(rig.world->windowsCalls, windowsCalls);

    rig.world->removeDisplay(externalUUID); // no notification
    rig.engine.checkDisplays(at(6));
    ASSERT_TRUE(rig.steps.tracker());
    EXPECT_EQ(rig.steps.tracker()->startedAt, at(6));
    const std::size_t displaysCalls = rig.world->displaysCalls;
    // A check during settling must not restart it: startedAt stays at 6, so frequent checks cannot
    // put off its end.
    rig.engine.checkDisplays(at(6.5));
    EXPECT_EQ(rig.world->displaysCalls, displaysCalls) << "busy: the ticks read the displays";
    EXPECT_EQ(rig.steps.tracker()->startedAt, at(6));

    rig.tickEvery(0.5, 6.5, 9.5);
    rig.engine.prepareForSleep(at(10));
    // The display returns during sleep. checkDisplays() must leave the engine asleep, whereas
    // screensChanged() would wake it.
    rig.world->addDisplay(externalUUID, externalFrame);
    rig.engine.checkDisplays(at(11));
    EXPECT_TRUE(rig.engine.asleep()) << "waking is the operating system's news";
}

TEST(EngineTick, ScreensChangedWhileAsleepWakesTheEngine) {
    TickRig rig;
    rig.engine.tick(at(0));
    // Going to sleep saves at once, although the 5 s interval has not passed, so the layout holds
    // the window where it was before sleep.
    rig.engine.prepareForSleep(at(1));
    // Moved while asleep. Had the tick at 100 saved this place, the restore after waking would
    // have nothing to move.
    rig.world->place(rig.a, Rect(0, 0, 500, 400));
    rig.engine.tick(at(100));
    EXPECT_EQ(rig.steps.lastSaveAt(), at(1)) << "asleep: the tick returns at once";
    rig.engine.screensChanged(at(3600));
    EXPECT_FALSE(rig.engine.asleep());
    rig.tickEvery(0.5, 3600.5, 3602.5);
    EXPECT_THAT(rig.takeEvents(), ElementsAre(EngineEvent::restored(1, true)));
}

TEST(EngineTick, EveryScreensChangedRestartsSettlingWithTheSettingsOfThatMoment) {
    TickRig rig;
    rig.engine.tick(at(0));
    rig.engine.screensChanged(at(1));
    EngineSettings faster = rig.steps.settings();
    faster.quietPeriod = 0.5;
    faster.maxWait = 1.0;
    // The tracker copied its durations when it started, so the new values take effect with the
    // next notification.
    rig.engine.updateSettings(faster);
    EXPECT_EQ(rig.steps.tracker()->quietPeriod, 2.0) << "a running tracker keeps its durations";
    rig.engine.screensChanged(at(2));
    EXPECT_EQ(*rig.steps.tracker(), SettleTracker(at(2), 0.5, 1.0));
}

TEST(EngineTick, SpaceChangedWaitsWhileBusyOrAsleep) {
    TickRig rig;
    const std::size_t b = rig.world->addWindow("app.b", 20, 2u, "B", Rect(200, 200, 300, 300));
    // Saves b at (200, 200) while it is visible. It is hidden afterwards, so the restore at 3
    // cannot place it and leaves it pending.
    rig.engine.tick(at(0));
    rig.world->setVisible(b, false);
    rig.engine.screensChanged(at(1));
    rig.tickEvery(0.5, 1.5, 3.5);
    ASSERT_TRUE(rig.steps.verifyAt());
    ASSERT_EQ(rig.steps.pending().size(), 1u);

    // Visible again and away from its saved frame: a Space change that was acted on would move b
    // and take it off the pending list. The three calls below find the engine verifying, settling
    // and asleep, and none of them may do so.
    rig.world->setVisible(b, true);
    rig.world->place(b, Rect(0, 0, 300, 300));
    rig.engine.spaceChanged(at(4)); // verifying
    rig.engine.screensChanged(at(5));
    rig.engine.spaceChanged(at(5)); // settling
    rig.engine.prepareForSleep(at(6));
    rig.engine.spaceChanged(at(6)); // asleep
    EXPECT_EQ(rig.steps.pending().size(), 1u);
    EXPECT_TRUE(rig.world->moves.empty());
}

} // namespace
} // namespace kelvane
