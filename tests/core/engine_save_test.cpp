// The save side: capture, "Save Layout Now" and the last save before sleep.
#include "engine_test_support.hpp"

#include "kelvane/keys.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two windows over two displays, a on the built-in one and b at x 1600 on the external one.
// Nothing is saved yet, so the first capture in a test is the first write.
struct SaveRig : EngineRig {
    std::size_t a = 0;
    std::size_t b = 0;
    SaveRig() {
        bothDisplays();
        a = world->addWindow("app.a", 10, 1u, "First", Rect(100, 100, 600, 400));
        b = world->addWindow("app.b", 20, 2u, "Second", Rect(1600, 100, 600, 400));
    }
    // Returns the outcome even when it is not announced, so a test can check the result and the
    // events separately.
    std::optional<EngineEvent> capture(double now, Announce announce = Announce::no) {
        return steps.capture(steps.currentDisplays(), at(now), announce);
    }
};

TEST(EngineSave, CaptureStoresWhatIsOnScreenAndWritesNothingWhenUnchanged) {
    SaveRig rig;
    EXPECT_EQ(rig.capture(1), EngineEvent::saved(2));
    ASSERT_TRUE(rig.stored());
    const Layout first = rig.storedLayout();
    // Compares the whole layout, so the key, time, window order, displays and boot identifier all
    // have to match, not just the frames.
    EXPECT_EQ(
        first,
        (Layout{configurationKey(rig.displays()),
                at(1),
                {SavedWindow::withTitle("app.a", 10, 1u, "First", Rect(100, 100, 600, 400)),
                 SavedWindow::withTitle("app.b", 20, 2u, "Second", Rect(1600, 100, 600, 400))},
                rig.displays().displays(),
                "boot-1"}));
    EXPECT_THAT(rig.takeEvents(), IsEmpty());

    // saved(2) tells how many windows the layout covers, not that the store was written: the count
    // of writes stays at 1.
    EXPECT_EQ(rig.capture(2), EngineEvent::saved(2));
    EXPECT_EQ(rig.store->writes, 1);
    EXPECT_EQ(rig.engine.saveNow(at(3)), EngineEvent::saved(2));
    EXPECT_THAT(rig.takeEvents(), ElementsAre(EngineEvent::saved(2)));
    EXPECT_EQ(rig.store->writes, 1);
    // An unchanged save still counts as a save attempt, so the time moves on to 3 while the stored
    // layout keeps its time of 1.
    EXPECT_EQ(rig.steps.lastSaveAt(), at(3));

    // Only the title changes, and that is enough for a new write. The layout holds a hash of the
    // title, and its time goes from 1 to 4.
    rig.world->window(rig.a).title = "First, edited";
    rig.capture(4);
    EXPECT_EQ(rig.store->writes, 2);
    EXPECT_EQ(rig.storedLayout().windows[0].titleHash, hashTitle("First, edited"));
    EXPECT_EQ(rig.storedLayout().savedAt, at(4));
}

TEST(EngineSave, NothingToSaveStoresAndAnnouncesNothing) {
    SaveRig rig;
    rig.capture(1);
    const Layout kept = rig.storedLayout();

    rig.excludeBundle("app.a");
    rig.excludeBundle("app.b");
    EXPECT_EQ(rig.engine.saveNow(at(2)), std::nullopt) << "no eligible windows";
    // Default settings lift both exclusions, so the next refusal can come only from the empty
    // window list.
    rig.engine.updateSettings(EngineSettings{});
    rig.world->windowList.clear();
    EXPECT_EQ(rig.engine.saveNow(at(3)), std::nullopt) << "no windows (no permission)";
    EXPECT_THAT(rig.takeEvents(), IsEmpty());
    EXPECT_EQ(rig.storedLayout(), kept) << "an empty window list never overwrites a layout";

    rig.world->displayList.clear();
    // Puts a window back, so that the missing displays are the one reason left for saving nothing.
    rig.world->addWindow("app.a", 10, 1u, "First", Rect(0, 0, 600, 400));
    EXPECT_EQ(rig.capture(4), std::nullopt) << "no displays";
    EXPECT_EQ(rig.store->writes, 1);
}

TEST(EngineSave, DisplaysThatChangeDuringTheCaptureAbandonIt) {
    SaveRig rig;
    // Taken before the external display goes, so the capture is handed a configuration that no
    // longer matches the displays it finds. It gives up without a write or an event, even though
    // it was asked to announce.
    const DisplayConfiguration before = rig.displays();
    rig.world->removeDisplay(externalUUID);
    EXPECT_EQ(rig.steps.capture(before, at(1), Announce::yes), std::nullopt);
    EXPECT_EQ(rig.store->writes, 0);
    EXPECT_THAT(rig.takeEvents(), IsEmpty());
}

TEST(EngineSave, AdaptedLayoutIsWrittenForTheNewArrangementEvenWhenEqual) {
    SaveRig rig;
    rig.capture(1);
    // The external display moves from the right of the built-in one to its left: the same set of
    // displays, but another arrangement with its own key.
    rig.world->display(externalUUID)->frame = Rect(-1920, 0, 1920, 1080);
    // Nothing is stored for the new arrangement, so this is the layout of the same set with its
    // frames converted.
    const Layout adapted = rig.steps.restorableLayout(rig.displays()).value();
    rig.world->place(rig.b, adapted.windows[1].frame); // where a restore would put it
    EXPECT_EQ(rig.capture(2), EngineEvent::saved(2));
    // The windows equal the adapted layout exactly, but that layout was only derived. Skipping the
    // write would leave the new arrangement without a stored layout of its own.
    EXPECT_EQ(rig.store->writes, 2);
    ASSERT_TRUE(rig.stored());
    EXPECT_EQ(rig.storedLayout().windows, adapted.windows);
    EXPECT_EQ(rig.storedLayout().configurationKey, configurationKey(rig.displays()));
}

TEST(EngineSave, CarriesSavedWindowsThatStillExistOutOfSight) {
    SaveRig rig;
    // One window for each way of being absent from the next capture: c hidden, d closed, e with
    // its number taken over, f excluded.
    const std::size_t c = rig.world->addWindow("app.c", 30, 3u, "Third", Rect(200, 200, 300, 300));
    const std::size_t d = rig.world->addWindow("app.d", 40, 4u, "Fourth", Rect(250, 250, 300, 300));
    const std::size_t e = rig.world->addWindow("app.e", 50, 5u, "Fifth", Rect(300, 300, 300, 300));
    const std::size_t f = rig.world->addWindow("app.f", 60, 6u, "Sixth", Rect(350, 350, 300, 300));
    rig.capture(1);
    const Layout first = rig.storedLayout();

    rig.world->setVisible(c, false); // another Space: carried unchanged
    rig.world->close(d);             // gone
    rig.world->setVisible(e, false);
    // Number 5 was saved with process 50. Owned by 999 it is a different window, so the saved
    // entry for e must not be carried.
    rig.world->extraOwners[5u] = 999; // its number now belongs to another process
    rig.world->window(e).windowNumber.reset();
    rig.world->setVisible(f, false);
    rig.excludeBundle("app.f"); // excluded since: not carried
    rig.world->place(rig.a, Rect(110, 110, 600, 400));
    // Three remain: a and b, which are on screen, and c, which is carried. d, e and f drop out.
    EXPECT_EQ(rig.capture(2), EngineEvent::saved(3));
    ASSERT_EQ(rig.storedLayout().windows.size(), 3u);
    // Windows on screen come first with their present frames, so a has its new origin at index 0
    // and the carried c follows at index 2.
    EXPECT_EQ(rig.storedLayout().windows[0].frame, Rect(110, 110, 600, 400));
    EXPECT_EQ(rig.storedLayout().windows[2], first.windows[2])
        << "app.c, carried after the live ones";
}

TEST(EngineSave, StuckWindowKeepsItsSavedPlaceUntilItIsMovedOn) {
    SaveRig rig;
    // Makes the restore below fail to move b, which is what leaves it stuck.
    rig.world->window(rig.b).movable = false;
    rig.capture(1);
    // It landed elsewhere after a display change and refused the restore.
    rig.world->place(rig.b, Rect(700, 300, 600, 400));
    rig.steps.restore(rig.steps.currentDisplays(), RestoreKind::verification);
    rig.steps.markStuck(rig.steps.currentDisplays());
    // The entry holds where b was left, at x 700; the layout still has it at x 1600.
    ASSERT_EQ(rig.steps.stuck().at(2u), Rect(700, 300, 600, 400));

    // Measured against the stuck frame (700, 300, 600, 400), each value differs by 2, so b counts
    // as not moved and the capture keeps its saved place.
    rig.world->place(rig.b, Rect(702, 298, 602, 398)); // within 2 points in every measure
    // Moving a as well shows that the capture does write a new layout, in which only b keeps its
    // old frame.
    rig.world->place(rig.a, Rect(90, 90, 600, 400));
    rig.capture(2);
    EXPECT_EQ(savedFrame(rig.storedLayout(), 2u), Rect(1600, 100, 600, 400));
    EXPECT_EQ(savedFrame(rig.storedLayout(), 1u), Rect(90, 90, 600, 400));
    EXPECT_EQ(rig.steps.stuck().size(), 1u);

    // 2.5 points from the stuck x of 700, so b has been moved on: its present frame is saved and
    // the entry goes. From the 702 of the previous capture it would be only 0.5, so the comparison
    // stays with the recorded frame.
    rig.world->place(rig.b, Rect(702.5, 300, 600, 400));
    rig.capture(3);
    EXPECT_EQ(savedFrame(rig.storedLayout(), 2u), Rect(702.5, 300, 600, 400));
    EXPECT_THAT(rig.steps.stuck(), IsEmpty());
}

TEST(EngineSave, StuckEntriesOfClosedWindowsAreDropped) {
    SaveRig rig;
    rig.world->window(rig.b).movable = false;
    rig.capture(1);
    rig.world->place(rig.b, Rect(700, 300, 600, 400));
    rig.steps.markStuck(rig.steps.currentDisplays());
    ASSERT_EQ(rig.steps.stuck().size(), 1u);
    // Hidden but still existing, b keeps its entry, as it may come back to the same wrong place.
    // Only a capture that finds the window gone drops the entry.
    rig.world->setVisible(rig.b, false);
    rig.capture(2);
    EXPECT_EQ(rig.steps.stuck().size(), 1u) << "out of sight but still there";
    rig.world->close(rig.b);
    rig.capture(3);
    EXPECT_THAT(rig.steps.stuck(), IsEmpty());
}

TEST(EngineSave, SaveNowIsRefusedWhileBusyOrAsleepAndOtherwiseClearsHoldStuckAndPending) {
    SaveRig rig;
    const std::size_t c = rig.world->addWindow("app.c", 30, 3u, "", Rect(0, 0, 100, 100));
    // Starts the settling period, during which the windows may still be on the move, so a manual
    // save is refused.
    rig.engine.screensChanged(at(1));
    EXPECT_EQ(rig.engine.saveNow(at(1)), EngineEvent::busy());
    rig.tickEvery(0.5, 1.5, 3.5); // settled: restore, then verifying
    ASSERT_TRUE(rig.steps.verifyAt());
    // Discards the first busy event along with those of the restore, which is why the check
    // further down expects two busy events from three refused saves.
    rig.takeEvents();
    EXPECT_EQ(rig.engine.saveNow(at(4)), EngineEvent::busy());
    // Runs past the verification, after which the engine is idle again and can save before sleep.
    rig.tickEvery(0.5, 4, 7.5);
    ASSERT_FALSE(rig.engine.isBusy());
    rig.engine.prepareForSleep(at(8));
    EXPECT_EQ(rig.engine.saveNow(at(9)), EngineEvent::busy());
    EXPECT_THAT(rig.takeEvents(), ElementsAre(EngineEvent::busy(), EngineEvent::busy()));
    EXPECT_EQ(rig.steps.lastSaveAt(), at(8)) << "a refused save is no save attempt";

    // After the wake: a stuck window, a pending one and a manual hold.
    rig.world->window(rig.b).movable = false;
    rig.world->place(rig.b, Rect(700, 300, 600, 400));
    rig.world->setVisible(c, false);
    // Records the hidden c as pending, while b, which cannot be moved, is marked as stuck by the
    // next step.
    rig.steps.restore(rig.steps.currentDisplays(), RestoreKind::verification);
    rig.steps.markStuck(rig.steps.currentDisplays());
    // With automatic restore off, the display change below ends in a hold instead of a restore.
    rig.setAutoRestore(false);
    rig.engine.screensChanged(at(10));
    rig.tickEvery(0.5, 10.5, 12.0); // settled at 12.0; the next idle tick would drop pending
    ASSERT_TRUE(rig.steps.holdUntil());
    ASSERT_FALSE(rig.steps.stuck().empty());
    ASSERT_FALSE(rig.steps.pending().empty());

    // Counts a, b and the hidden c, which is carried from the layout before.
    EXPECT_EQ(rig.engine.saveNow(at(14)), EngineEvent::saved(3));
    EXPECT_FALSE(rig.steps.holdUntil());
    EXPECT_THAT(rig.steps.stuck(), IsEmpty());
    EXPECT_THAT(rig.steps.pending(), IsEmpty());
    // The stuck entries have to go before the capture, as otherwise it would keep the saved x of
    // 1600 instead of the present 700.
    EXPECT_EQ(savedFrame(rig.storedLayout(), 2u), Rect(700, 300, 600, 400))
        << "the user saved this arrangement on purpose";
}

TEST(EngineSave, PrepareForSleepSavesOnceAndNotWhileSettlingOrHeld) {
    SaveRig rig;
    rig.engine.prepareForSleep(at(1));
    EXPECT_TRUE(rig.engine.asleep());
    EXPECT_EQ(rig.store->writes, 1);
    EXPECT_EQ(rig.steps.lastSaveAt(), at(1));
    // Changes the arrangement, so that a second save would write and show up in the count.
    rig.world->place(rig.a, Rect(0, 0, 600, 400));
    rig.engine.prepareForSleep(at(2));
    EXPECT_EQ(rig.store->writes, 1) << "already asleep";
    EXPECT_EQ(rig.steps.lastSaveAt(), at(1));

    // Ends the sleep state and starts settling, so the next call does go to sleep again but skips
    // the save.
    rig.engine.screensChanged(at(3));
    rig.engine.prepareForSleep(at(4));
    EXPECT_TRUE(rig.engine.asleep());
    EXPECT_EQ(rig.store->writes, 1) << "settling: the arrangement may be half-way";
    EXPECT_THAT(rig.takeEvents(), IsEmpty());

    SaveRig held;
    held.setAutoRestore(false);
    // The one write of this rig; the count must still be 1 after going to sleep.
    held.capture(0);
    held.engine.screensChanged(at(1));
    held.tickEvery(0.5, 1.5, 3.5);
    ASSERT_TRUE(held.steps.holdUntil());
    // The moved window would make a save write, so the unchanged count shows that the hold kept
    // the save from happening.
    held.world->place(held.a, Rect(0, 0, 600, 400));
    held.engine.prepareForSleep(at(4));
    EXPECT_TRUE(held.engine.asleep());
    EXPECT_EQ(held.store->writes, 1);
}

} // namespace
} // namespace kelvane

namespace kelvane {
namespace {

// A store whose saves fail as told: wholly, or after the exact layout was stored.
class FaultyStore final : public LayoutStore {
public:
    // Holds what was really stored; both lookups read from it, so a layout kept by a failed save
    // is visible to the engine.
    MemoryLayoutStore inner;
    SaveOutcome outcome = SaveOutcome::written;
    bool firstFileWritten = false; // a failure still stores the exact layout
    int saves = 0;

    std::shared_ptr<const Layout> layout(const DisplayConfiguration& configuration) override {
        return inner.layout(configuration);
    }
    std::shared_ptr<const Layout> latestForSet(const DisplayConfiguration& configuration) override {
        return inner.latestForSet(configuration);
    }
    SaveOutcome save(const Layout& layout, const DisplayConfiguration& configuration) override {
        // Counts attempts, failed ones included, unlike the inner store, which is reached through
        // its own save only on success.
        ++saves;
        if (outcome == SaveOutcome::written) {
            return inner.save(layout, configuration);
        }
        // Stores the layout under its exact key only. The entry for the set of displays stays as
        // it was, like a save that broke off between two files.
        if (firstFileWritten) {
            inner.layouts.insert_or_assign(configurationKey(configuration),
                                           std::make_shared<const Layout>(layout));
        }
        return outcome;
    }
};

TEST(EngineSave, AFailedSaveIsAnnouncedAndWrittenAgainAtTheNextCycleUntilItWorks) {
    for (const bool firstFileWritten : {false, true}) {
        SCOPED_TRACE(firstFileWritten ? "the second file failed" : "nothing was written");
        auto world = std::make_shared<ScriptedWindowSystem>();
        auto store = std::make_shared<FaultyStore>();
        Engine engine(world, store);
        std::vector<EngineEvent> events;
        engine.setOnEvent([&](const EngineEvent& event) { events.push_back(event); });
        // Displays and windows are added after the engine is built, so the first tick is the first
        // to see them.
        world->addDisplay(builtInUUID, builtInFrame);
        world->addWindow("app.a", 10, 1u, "First", Rect(100, 100, 600, 400));
        store->outcome = SaveOutcome::diskFull;
        store->firstFileWritten = firstFileWritten;

        // Periodic saves say nothing when they work; a failing one does, each time.
        engine.tick(at(1));
        EXPECT_THAT(events, ElementsAre(EngineEvent::saveFailed(SaveOutcome::diskFull)));
        EXPECT_EQ(engine.saveNow(at(2)), EngineEvent::saveFailed(SaveOutcome::diskFull));
        // When the first file was written, the store already returns a layout equal to the present
        // one. Comparing the two would skip the write, so the engine has to remember by itself
        // that the save failed.
        EXPECT_EQ(store->saves, 2) << "written again although nothing changed";

        store->outcome = SaveOutcome::written;
        events.clear();
        // Late enough for the next periodic save. Such a save is silent as a rule, but the first
        // success after a failure is announced.
        engine.tick(at(10));
        EXPECT_EQ(store->saves, 3);
        EXPECT_THAT(events, ElementsAre(EngineEvent::saved(1))) << "working again is shown";
        EXPECT_TRUE(EngineTestAccess(engine).unsaved().empty());
        // The failed saves never stored this entry, so finding it shows that the whole save was
        // repeated.
        EXPECT_TRUE(store->inner.latestForSet(DisplayConfiguration(world->displayList)));

        events.clear();
        engine.tick(at(20));
        EXPECT_EQ(store->saves, 3) << "unchanged and on disk: nothing to write";
        EXPECT_THAT(events, IsEmpty());
    }
}

TEST(EngineSave, TheSaveBeforeSleepReportsAFailureToo) {
    auto world = std::make_shared<ScriptedWindowSystem>();
    auto store = std::make_shared<FaultyStore>();
    Engine engine(world, store);
    std::vector<EngineEvent> events;
    engine.setOnEvent([&](const EngineEvent& event) { events.push_back(event); });
    world->addDisplay(builtInUUID, builtInFrame);
    world->addWindow("app.a", 10, 1u, "First", Rect(100, 100, 600, 400));
    store->outcome = SaveOutcome::readOnly;
    // Returns no result to check, so the failure can reach the user only through the event.
    engine.prepareForSleep(at(1));
    EXPECT_THAT(events, ElementsAre(EngineEvent::saveFailed(SaveOutcome::readOnly)));
    // A failed save does not hold up the sleep: the engine enters that state all the same.
    EXPECT_TRUE(engine.asleep());
}

} // namespace
} // namespace kelvane
