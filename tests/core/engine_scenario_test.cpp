// Whole roads through the engine, with the desktop scripted step by step and explicit times.
#include "engine_test_support.hpp"

#include "kelvane/keys.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

const std::string editor = "com.example.editor";
const std::string browser = "com.example.browser";
const std::string terminal = "com.example.terminal";
const std::string chat = "com.example.chat";

// The desktop of most scenarios: an editor on the built-in display, a browser and a terminal
// on the external one, and a chat window (excluded) on the external one too.
struct Desk : EngineRig {
    std::size_t notes = 0;
    std::size_t news = 0;
    std::size_t shell = 0;
    std::size_t talk = 0;

    explicit Desk(EngineSettings settings = {},
                  std::shared_ptr<MemoryLayoutStore> sharedStore = nullptr)
        : EngineRig(std::move(settings), std::move(sharedStore)) {
        bothDisplays();
        notes = world->addWindow(editor, 100, 11u, "Notes", Rect(100, 100, 800, 600));
        news = world->addWindow(browser, 200, 21u, "News", Rect(1600, 100, 1200, 800));
        shell = world->addWindow(terminal, 300, 31u, "Shell", Rect(2400, 500, 700, 400));
        talk = world->addWindow(chat, 400, 41u, "Chat", Rect(2000, 600, 500, 400));
    }

    // What macOS does when the external display goes: its windows land on the built-in one.
    void unplugExternal(double now) {
        world->place(news, Rect(50, 50, 1200, 800));
        world->place(shell, Rect(300, 300, 700, 400));
        world->place(talk, Rect(400, 400, 500, 400));
        world->removeDisplay(externalUUID);
        engine.screensChanged(at(now));
    }
    void plugExternal(double now) {
        world->addDisplay(externalUUID, externalFrame);
        engine.screensChanged(at(now));
    }
};

TEST(EngineScenario, DisplayGoneAndBackRestoresVerifiesAndKeepsStuckWindowsOutOfSaves) {
    EngineSettings settings;
    settings.excludedBundleIDs = {chat};
    Desk desk(settings);
    desk.world->window(desk.shell).movable = false; // this terminal ignores moves

    // Idle: the first tick saves at once, later ticks only every 5 seconds and write nothing
    // while nothing changes.
    desk.tickEvery(1.0, 0, 9);
    const std::string twoDisplays = configurationKey(desk.displays());
    ASSERT_TRUE(desk.stored());
    const Layout before = desk.storedLayout();
    EXPECT_EQ(desk.store->writes, 1);
    EXPECT_EQ(before.windows,
              (std::vector<SavedWindow>{
                  SavedWindow::withTitle(editor, 100, 11u, "Notes", Rect(100, 100, 800, 600)),
                  SavedWindow::withTitle(browser, 200, 21u, "News", Rect(1600, 100, 1200, 800)),
                  SavedWindow::withTitle(terminal, 300, 31u, "Shell", Rect(2400, 500, 700, 400)),
              }))
        << "the excluded chat window is not saved";
    EXPECT_EQ(before.session, "boot-1");
    EXPECT_THAT(desk.takeEvents(), IsEmpty()) << "periodic saves announce nothing";

    // The external display goes; the system piles its windows onto the built-in display.
    desk.unplugExternal(10);
    EXPECT_TRUE(desk.engine.isBusy());
    desk.tickEvery(0.5, 10.5, 11.5);
    EXPECT_TRUE(desk.steps.tracker());
    EXPECT_THAT(desk.takeEvents(), IsEmpty());
    desk.engine.tick(at(12.0)); // 2 seconds after the change
    EXPECT_FALSE(desk.steps.tracker());
    EXPECT_THAT(desk.takeEvents(), ElementsAre(EngineEvent::noLayout()))
        << "nothing was ever saved for the built-in display alone";
    EXPECT_EQ(desk.steps.verifyAt(), at(16.0));
    desk.tickEvery(0.5, 12.5, 16.0);
    EXPECT_FALSE(desk.engine.isBusy());
    EXPECT_THAT(desk.takeEvents(), IsEmpty()) << "the verification pass does not repeat noLayout";
    desk.tickEvery(1.0, 17.5, 29.5);
    EXPECT_EQ(desk.store->writes, 2) << "the one-display arrangement is saved once";
    ASSERT_TRUE(desk.stored());
    EXPECT_EQ(savedFrame(desk.storedLayout(), 21u), Rect(50, 50, 1200, 800));
    EXPECT_TRUE(desk.world->moves.empty());

    // The external display comes back; the windows stay where the system put them.
    desk.plugExternal(30);
    desk.tickEvery(0.5, 30.5, 31.5);
    EXPECT_THAT(desk.takeEvents(), IsEmpty());
    EXPECT_TRUE(desk.world->moves.empty());
    desk.engine.tick(at(32.0));
    EXPECT_THAT(desk.takeEvents(), ElementsAre(EngineEvent::restored(2, true)));
    EXPECT_THAT(desk.world->moves, ElementsAre(WindowMove{2, Rect(1600, 100, 1200, 800)},
                                               WindowMove{3, Rect(2400, 500, 700, 400)}));
    EXPECT_EQ(desk.world->frameOf(desk.news), Rect(1600, 100, 1200, 800));
    EXPECT_EQ(desk.world->frameOf(desk.shell), Rect(300, 300, 700, 400)) << "it ignored the move";
    EXPECT_EQ(desk.world->frameOf(desk.talk), Rect(400, 400, 500, 400)) << "excluded: untouched";
    EXPECT_EQ(desk.steps.verifyAt(), at(36.0));
    EXPECT_THAT(desk.steps.pending(), IsEmpty());

    // Verification, 4 seconds later: the terminal is asked again and is recorded as stuck.
    desk.world->moves.clear();
    desk.tickEvery(0.5, 32.5, 35.5);
    EXPECT_TRUE(desk.world->moves.empty());
    desk.engine.tick(at(36.0));
    EXPECT_FALSE(desk.engine.isBusy());
    EXPECT_THAT(desk.world->moves, ElementsAre(WindowMove{3, Rect(2400, 500, 700, 400)}));
    EXPECT_THAT(desk.takeEvents(), ElementsAre(EngineEvent::restored(1, true)))
        << "a verification pass that moved something says so";
    EXPECT_THAT(desk.steps.stuck(),
                UnorderedElementsAre(std::pair{WindowNumber{31}, Rect(300, 300, 700, 400)}));

    // The user moves the editor; the next periodic save stores the restored arrangement with the
    // editor where it is now, and the stuck terminal where it was meant to be.
    desk.world->place(desk.notes, Rect(150, 150, 800, 600));
    desk.tickEvery(1.0, 37.5, 40.5);
    EXPECT_EQ(desk.store->writes, 2) << "no save before 5 seconds after the verification";
    desk.engine.tick(at(41.5));
    EXPECT_EQ(desk.store->writes, 3);
    EXPECT_THAT(desk.takeEvents(), ElementsAre(EngineEvent::restored(1, true, 1)))
        << "the terminal stayed where it got stuck: the status line says so";
    ASSERT_TRUE(desk.stored());
    EXPECT_EQ(desk.storedLayout().configurationKey, twoDisplays);
    EXPECT_EQ(desk.storedLayout().savedAt, at(41.5));
    EXPECT_EQ(savedFrame(desk.storedLayout(), 11u), Rect(150, 150, 800, 600));
    EXPECT_EQ(savedFrame(desk.storedLayout(), 21u), Rect(1600, 100, 1200, 800));
    EXPECT_EQ(savedFrame(desk.storedLayout(), 31u), Rect(2400, 500, 700, 400));
    EXPECT_EQ(savedFrame(desk.storedLayout(), 41u), std::nullopt);
    EXPECT_EQ(desk.storedLayout().windows.size(), 3u);

    // Once the user drags the terminal away from where it got stuck, it is saved where it is.
    desk.world->place(desk.shell, Rect(2500, 520, 700, 400));
    desk.tickEvery(1.0, 42.5, 46.5);
    EXPECT_EQ(savedFrame(desk.storedLayout(), 31u), Rect(2500, 520, 700, 400));
    EXPECT_THAT(desk.steps.stuck(), IsEmpty());
    EXPECT_THAT(desk.takeEvents(), IsEmpty());
}

TEST(EngineScenario, WindowOnAnotherSpaceIsPlacedWhenItsSpaceBecomesActive) {
    Desk desk;
    desk.tickEvery(1.0, 0, 4);
    desk.world->setVisible(desk.shell, false); // the user switched its Space away
    desk.unplugExternal(10);
    desk.tickEvery(0.5, 10.5, 20);
    EXPECT_THAT(desk.takeEvents(), ElementsAre(EngineEvent::noLayout()));
    desk.plugExternal(20);
    desk.tickEvery(0.5, 20.5, 22.5);
    EXPECT_THAT(desk.takeEvents(), ElementsAre(EngineEvent::restored(2, true)));
    EXPECT_THAT(desk.steps.pending(), UnorderedElementsAre(31u));
    desk.tickEvery(0.5, 23.0, 26.5); // verification keeps it pending
    EXPECT_THAT(desk.steps.pending(), UnorderedElementsAre(31u));
    EXPECT_FALSE(desk.engine.isBusy());

    desk.world->moves.clear();
    desk.world->setVisible(desk.shell, true);
    desk.engine.spaceChanged(at(27));
    EXPECT_THAT(desk.takeEvents(), ElementsAre(EngineEvent::restored(1, true)));
    EXPECT_EQ(desk.world->frameOf(desk.shell), Rect(2400, 500, 700, 400));
    EXPECT_EQ(desk.world->moves.size(), 1u);
    EXPECT_THAT(desk.steps.pending(), IsEmpty());
    desk.engine.spaceChanged(at(28));
    EXPECT_THAT(desk.takeEvents(), IsEmpty());
}

TEST(EngineScenario, AutomaticRestoreOffHoldsSavingUntilTheUserRestores) {
    EngineSettings settings;
    settings.autoRestore = false;
    Desk desk(settings);
    desk.tickEvery(1.0, 0, 4);
    desk.unplugExternal(10);
    desk.tickEvery(0.5, 10.5, 12.5);
    EXPECT_EQ(desk.steps.holdUntil(), std::nullopt) << "no layout for one display: no hold";
    desk.tickEvery(1.0, 13.5, 29.5);
    EXPECT_EQ(desk.store->writes, 2);

    desk.plugExternal(30);
    desk.tickEvery(0.5, 30.5, 32.5);
    EXPECT_FALSE(desk.engine.isBusy());
    EXPECT_EQ(desk.steps.holdUntil(), at(632));
    EXPECT_FALSE(desk.steps.verifyAt());
    const Layout waiting = desk.storedLayout();
    desk.tickEvery(1.0, 33.5, 200.5);
    EXPECT_EQ(desk.store->writes, 2) << "the windows on screen are not saved over the layout";
    EXPECT_EQ(desk.storedLayout(), waiting);
    EXPECT_TRUE(desk.world->moves.empty());
    EXPECT_THAT(desk.takeEvents(), IsEmpty());

    EXPECT_EQ(desk.engine.restoreNow(), EngineEvent::restored(3, false));
    EXPECT_THAT(desk.takeEvents(), ElementsAre(EngineEvent::restored(3, false)));
    EXPECT_EQ(desk.steps.holdUntil(), std::nullopt);
    EXPECT_EQ(desk.world->frameOf(desk.talk), Rect(2000, 600, 500, 400));
    desk.engine.tick(at(201.5));
    EXPECT_EQ(desk.store->writes, 2) << "saving again; the restored arrangement equals the layout";
    EXPECT_EQ(desk.steps.lastSaveAt(), at(201.5));
}

TEST(EngineScenario, SleepSavesLastAndWakeRestores) {
    Desk desk;
    desk.tickEvery(1.0, 0, 2);
    desk.world->place(desk.notes, Rect(120, 80, 800, 600)); // moved after the last save
    desk.engine.prepareForSleep(at(3));
    EXPECT_TRUE(desk.engine.asleep());
    EXPECT_EQ(savedFrame(desk.storedLayout(), 11u), Rect(120, 80, 800, 600));
    EXPECT_EQ(desk.store->writes, 2);

    // Asleep: the displays go dark and ticks do nothing at all.
    const Layout lastSave = desk.storedLayout();
    const std::size_t displaysCalls = desk.world->displaysCalls;
    desk.world->displayList.clear();
    desk.tickEvery(1.0, 4, 60);
    desk.engine.spaceChanged(at(61));
    EXPECT_EQ(desk.world->displaysCalls, displaysCalls);
    EXPECT_EQ(desk.engine.saveNow(at(62)), EngineEvent::busy());
    EXPECT_THAT(desk.takeEvents(), ElementsAre(EngineEvent::busy()));
    desk.engine.prepareForSleep(at(63)); // screens sleep after the machine: nothing more

    // Wake: the displays come back one after the other and the system has shuffled windows.
    desk.bothDisplays();
    desk.world->place(desk.notes, Rect(0, 30, 800, 600));
    desk.world->place(desk.news, Rect(10, 40, 1200, 800));
    desk.world->place(desk.shell, Rect(20, 50, 700, 400));
    desk.world->place(desk.talk, Rect(30, 60, 500, 400));
    desk.engine.screensChanged(at(3600));
    EXPECT_FALSE(desk.engine.asleep());
    desk.engine.screensChanged(at(3600.2)); // screens woke too
    desk.tickEvery(0.5, 3600.5, 3602.5);
    EXPECT_THAT(desk.takeEvents(), ElementsAre(EngineEvent::restored(4, true)));
    for (const SavedWindow& saved : lastSave.windows) {
        EXPECT_EQ(desk.world->windowNumbered(*saved.windowNumber)->frame, saved.frame);
    }
    EXPECT_EQ(desk.storedLayout(), lastSave);
}

TEST(EngineScenario, ANewBootSessionDropsWindowNumbers) {
    auto store = std::make_shared<MemoryLayoutStore>();
    {
        Desk first({}, store);
        first.engine.tick(at(0));
        ASSERT_EQ(store->writes, 1);
    }

    // After a restart: only the built-in display, new processes and window numbers, and an
    // editor window that happens to carry the old Notes window's pid and number.
    EngineRig rig({}, store);
    rig.world->session = "boot-2";
    rig.builtInOnly();
    const auto stray = rig.world->addWindow(editor, 100, 11u, "Scratch", Rect(0, 0, 400, 300));
    const auto notes = rig.world->addWindow(editor, 500, 71u, "Notes", Rect(0, 0, 780, 610));
    const auto news = rig.world->addWindow(browser, 600, 72u, "News", Rect(0, 0, 1200, 800));
    const auto shell = rig.world->addWindow(terminal, 700, 73u, "", Rect(0, 0, 690, 400));
    rig.world->window(shell).movable = false;
    rig.engine.tick(at(100));

    rig.world->addDisplay(externalUUID, externalFrame);
    rig.engine.screensChanged(at(110));
    rig.tickEvery(0.5, 110.5, 112.5);
    EXPECT_THAT(rig.takeEvents(), ElementsAre(EngineEvent::restored(3, true)));
    EXPECT_EQ(rig.world->frameOf(notes), Rect(100, 100, 800, 600)) << "by title";
    EXPECT_EQ(rig.world->frameOf(news), Rect(1600, 100, 1200, 800)) << "by title";
    EXPECT_EQ(rig.world->frameOf(stray), Rect(0, 0, 400, 300)) << "an old number means nothing";
    EXPECT_EQ(rig.world->moves.back(), (WindowMove{4, Rect(2400, 500, 700, 400)}))
        << "the untitled terminal by size";
    EXPECT_THAT(rig.steps.pending(), IsEmpty());
    rig.tickEvery(0.5, 113, 116.5);
    EXPECT_FALSE(rig.engine.isBusy());
    EXPECT_THAT(rig.steps.stuck(), IsEmpty()) << "without numbers nothing can be marked stuck";
}

TEST(EngineScenario, ANewArrangementOfKnownDisplaysBorrowsTheAdaptedLayout) {
    Desk desk;
    desk.tickEvery(1.0, 0, 4);
    const Layout original = desk.storedLayout();

    // The user drags the external display to the left of the built-in one; the windows that were
    // on it end up on the built-in display.
    desk.world->display(externalUUID)->frame = Rect(-1920, 0, 1920, 1080);
    desk.world->place(desk.news, Rect(50, 50, 1200, 800));
    desk.world->place(desk.shell, Rect(300, 300, 700, 400));
    desk.world->place(desk.talk, Rect(400, 400, 500, 400));
    desk.engine.tick(at(10)); // no notification: the tick notices the new key
    EXPECT_TRUE(desk.steps.tracker());
    desk.tickEvery(0.5, 10.5, 12.5);

    const DisplayConfiguration left = desk.displays();
    const Layout adapted = original.adapted(left);
    EXPECT_EQ(desk.steps.lastEvent(), EngineEvent::restored(3, true));
    for (const SavedWindow& saved : adapted.windows) {
        EXPECT_EQ(desk.world->windowNumbered(*saved.windowNumber)->frame, saved.frame);
    }
    EXPECT_EQ(desk.world->frameOf(desk.news), Rect(-1832, 100, 1200, 800));
    EXPECT_EQ(desk.world->frameOf(desk.notes), Rect(100, 100, 800, 600));

    // Verified, then the next periodic save gives the new arrangement its own layout even though
    // the windows equal the adapted one.
    desk.tickEvery(0.5, 13.0, 16.5);
    EXPECT_EQ(desk.store->writes, 1);
    desk.tickEvery(1.0, 17.5, 21.5);
    EXPECT_EQ(desk.store->writes, 2);
    ASSERT_TRUE(desk.stored());
    EXPECT_EQ(desk.storedLayout().configurationKey, configurationKey(left));
    EXPECT_EQ(desk.storedLayout().windows, adapted.windows);
    EXPECT_EQ(desk.store->layouts.size(), 2u);
    EXPECT_EQ(desk.store->latestBySet.size(), 1u);
}

} // namespace
} // namespace kelvane
