/*
 * Runs AppModel against scripted services, a scripted window system and a settings store. The
 * model lives on the test's thread while the engine works on its own queue, so tests use onQueue
 * to change windows or read the engine's settings there. A command is queued by the model, carried
 * out by the engine and reported back through an event on the main thread. Tests therefore call
 * drain between giving a command and reading its status. Settings are checked at both ends, in the
 * store and in the engine.
 */
#include "app_test_support.hpp"
#include "model/save_tick.hpp"
#include "texts/command_texts.hpp"
#include "texts/texts.hpp"

#include "kelvane/memory_snapshot_store.hpp"

#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

#include <mutex>

namespace kelvane {
namespace {

using test::ModelWorld;
using ::testing::ElementsAre;

// A window system that notes the engine's settings at the first listing of displays, which
// only a tick (or a command) makes.
class SettingsAtFirstTick final : public WindowSystem {
public:
    // Does the actual work: each call is forwarded to it, and only displays adds something of its
    // own.
    std::shared_ptr<ScriptedWindowSystem> inner = std::make_shared<ScriptedWindowSystem>();
    // Stored by the test's thread and loaded on the thread that lists the displays, hence atomic.
    // While it is null a listing records nothing.
    std::atomic<Engine*> engine{nullptr};
    std::mutex mutex;
    // Guarded by the mutex, since one thread fills it and another waits for it. Once set it is not
    // overwritten, so later settings cannot hide what the first recorded listing saw.
    std::optional<EngineSettings> seen;

    std::vector<DisplayInfo> displays() override {
        std::lock_guard lock(mutex);
        if (!seen && engine.load() != nullptr) {
            seen = test::EngineTestAccess(*engine.load()).settings();
        }
        return inner->displays();
    }
    std::vector<LiveWindow> windows() override { return inner->windows(); }
    void move(std::int64_t id, const Rect& frame) override { inner->move(id, frame); }
    OwnerMap windowOwners() override { return inner->windowOwners(); }
    std::string bootSession() override { return inner->bootSession(); }
};

// Builds the model around the spy and returns the settings seen at the first recorded listing.
// Stored settings must be written before the call, because the model is constructed in here. The
// engine then sees the spy's inner system, not the one in the world.
EngineSettings settingsAtFirstTick(ModelWorld& world) {
    auto spy = std::make_shared<SettingsAtFirstTick>();
    spy->inner->addDisplay("D1", Rect(0, 0, 1920, 1080));
    AppEnvironment environment = world.environment();
    environment.windowSystem = spy;
    world.model = std::make_unique<AppModel>(std::move(environment));
    // The engine exists only after the model has been built, so the spy learns of it late. The
    // delay before the first tick leaves time for this.
    spy->engine.store(world.model->engine().get());
    // The first tick comes a second after start.
    [&] {
        // ASSERT_TRUE returns from the function around it without a value, which does not compile
        // in a function returning EngineSettings. The lambda gives it a void function to leave.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                std::lock_guard lock(spy->mutex);
                return spy->seen.has_value();
            },
            5000));
    }();
    std::lock_guard lock(spy->mutex);
    // After a timeout there is nothing recorded and the defaults are returned. The failed
    // assertion above still fails the test, even where defaults are what the caller expects.
    return spy->seen.value_or(EngineSettings{});
}

TEST(AppModel, FirstLaunchDefaultsReachTheEngineBeforeItsFirstTick) {
    ModelWorld world;
    const EngineSettings seen = settingsAtFirstTick(world);
    EXPECT_TRUE(world.model->autoRestore());
    EXPECT_TRUE(world.model->excluded().empty());
    EXPECT_EQ(seen, EngineSettings{});
}

TEST(AppModel, StoredSettingsReachTheEngineBeforeItsFirstTick) {
    ModelWorld world;
    // Both values differ from the defaults, so an engine that ticked before receiving them would
    // be caught. The order of the identifiers does not matter here.
    world.settings.store->setValue(QStringLiteral("autoRestore"), false);
    world.settings.store->setValue(QStringLiteral("excludedBundleIDs"),
                                   QStringList{QStringLiteral("org.b"), QStringLiteral("com.a")});
    const EngineSettings seen = settingsAtFirstTick(world);
    EngineSettings expected;
    expected.autoRestore = false;
    expected.excludedBundleIDs = {"com.a", "org.b"};
    EXPECT_EQ(seen, expected);
}

TEST(AppModel, ConstructionReadsTrustAndLoginItemAndLabelsTheQueue) {
    ModelWorld world;
    world.services->trusted = true;
    world.services->loginStatus = LoginItemStatus::enabled;
    AppModel& model = world.makeModel();
    EXPECT_TRUE(model.isTrusted());
    EXPECT_TRUE(model.launchAtLogin());
    EXPECT_TRUE(model.status().isEmpty());
    EXPECT_EQ(model.queue().label(), QStringLiteral("io.kelvane.Kelvane.engine"));
    EXPECT_EQ(model.observers().size(), 4) << "sleep and wake; the window system's events "
                                              "reach the engine thread directly";
    // Asserted because the next two lines dereference the timer.
    ASSERT_NE(model.statePoll(), nullptr);
    EXPECT_EQ(model.statePoll()->interval(), 2000);
    EXPECT_TRUE(model.statePoll()->isActive());
}

TEST(AppModel, ExcludingWritesTheSortedListAndHandsItToTheEngine) {
    ModelWorld world;
    AppModel& model = world.makeModel();
    QSignalSpy changed(&model, &AppModel::excludedChanged);
    model.toggleExcluded(QStringLiteral("org.zed"));
    model.toggleExcluded(QStringLiteral("com.apple.Safari"));
    EXPECT_EQ(changed.count(), 2);
    // The identifier added second comes first in the stored list, which shows sorting and not
    // order of insertion.
    EXPECT_EQ(world.settings.reread().value(QStringLiteral("excludedBundleIDs")).toStringList(),
              (QStringList{QStringLiteral("com.apple.Safari"), QStringLiteral("org.zed")}));
    std::unordered_set<std::string> engineExcluded;
    // The engine's settings belong to its queue. Reading them there also puts the read behind any
    // update already queued.
    world.onQueue([&] {
        engineExcluded =
            test::EngineTestAccess(*world.model->engine()).settings().excludedBundleIDs;
    });
    EXPECT_EQ(engineExcluded, (std::unordered_set<std::string>{"com.apple.Safari", "org.zed"}));

    // Including both again leaves an empty list behind, not a missing key.
    model.toggleExcluded(QStringLiteral("org.zed"));
    model.toggleExcluded(QStringLiteral("com.apple.Safari"));
    EXPECT_TRUE(model.excluded().empty());
    EXPECT_TRUE(world.settings.reread().contains(QStringLiteral("excludedBundleIDs")));
    world.onQueue([&] {
        engineExcluded =
            test::EngineTestAccess(*world.model->engine()).settings().excludedBundleIDs;
    });
    EXPECT_TRUE(engineExcluded.empty());
}

TEST(AppModel, AutoRestoreIsWrittenAndPushedOnEveryAssignment) {
    ModelWorld world;
    AppModel& model = world.makeModel();
    QSignalSpy changed(&model, &AppModel::autoRestoreChanged);
    model.setAutoRestore(false);
    // Assigning the same value again still counts as a change, so two signals are expected.
    model.setAutoRestore(false);
    EXPECT_EQ(changed.count(), 2);
    // The INI format keeps a boolean as the word true or false, so it is compared as text.
    EXPECT_EQ(world.settings.reread().value(QStringLiteral("autoRestore")).toString(),
              QStringLiteral("false"));
    // Starts at the opposite of the expected value, so the check cannot pass without the read on
    // the queue.
    bool engineAutoRestore = true;
    world.onQueue([&] {
        engineAutoRestore = test::EngineTestAccess(*world.model->engine()).settings().autoRestore;
    });
    EXPECT_FALSE(engineAutoRestore);
}

TEST(AppModel, CommandsTurnEngineOutcomesIntoTheStatusLine) {
    ModelWorld world;
    world.services->trusted = true;
    AppModel& model = world.makeModel();

    // Nothing on screen: the save has nothing to report.
    model.saveLayoutNow();
    world.drain();
    EXPECT_EQ(model.status(), QString::fromUtf8("There were no windows to save."));

    // The empty save before this kept nothing, so there is no layout to restore.
    model.restoreLayoutNow();
    world.drain();
    EXPECT_EQ(model.status(), texts::nothingSaved());

    std::size_t editor = 0;
    world.onQueue([&] {
        world.system->addWindow("com.example.editor", 10, 100, "Notes", Rect(10, 20, 800, 600));
        // The variable editor keeps the handle of this second window, Inbox, and it is this one
        // that is displaced later.
        editor =
            world.system->addWindow("com.example.mail", 11, 101, "Inbox", Rect(900, 20, 700, 500));
    });
    model.saveLayoutNow();
    world.drain();
    EXPECT_EQ(test::plainSpaces(model.status()),
              QStringLiteral("Layout saved at 9:41 AM (windows: 2)"));

    model.restoreLayoutNow();
    world.drain();
    EXPECT_EQ(test::plainSpaces(model.status()),
              QStringLiteral("Everything was already in place (9:41 AM)"));

    // The clock stands still, so no periodic save records the displaced window meanwhile.
    world.onQueue([&] { world.system->place(editor, Rect(300, 300, 700, 500)); });
    model.restoreLayoutNow();
    world.drain();
    EXPECT_EQ(test::plainSpaces(model.status()),
              QStringLiteral("Restored at 9:41 AM (windows moved: 1)"));

    // While the displays settle, a manual save is refused.
    world.onQueue(
        [&] { world.model->engine()->screensChanged(TimePoint::fromSeconds(world.now->load())); });
    model.saveLayoutNow();
    world.drain();
    EXPECT_EQ(model.status(), texts::stillSettling());
}

TEST(AppModel, ASnapshotThatCannotBeKeptOrDeletedSaysSoAndKeepsTheList) {
    ModelWorld world;
    world.services->trusted = true;
    auto snapshots = std::make_shared<MemorySnapshotStore>();
    AppEnvironment environment = world.environment();
    // The test keeps its own pointer to the store, so that it can make it fail later on.
    environment.snapshots = snapshots;
    world.model = std::make_unique<AppModel>(std::move(environment));
    AppModel& model = *world.model;
    world.onQueue([&] {
        world.system->addWindow("com.example.editor", 10, 100, "Notes", Rect(10, 20, 800, 600));
    });
    std::vector<std::pair<AppModel::SnapshotResult, QString>> outcomes;
    const auto note = [&](AppModel::SnapshotResult result, const QString& message) {
        outcomes.emplace_back(result, message);
    };
    const QString coding = QStringLiteral("coding");
    const QString other = QStringLiteral("other");

    model.saveSnapshot(coding, note);
    world.drain();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].first, AppModel::SnapshotResult::done);

    // Switched on the engine's queue so that it cannot overlap with snapshot work running there.
    world.onQueue([&] { snapshots->failing = true; });
    model.saveSnapshot(other, note);
    model.deleteSnapshot(coding, note);
    // The save of this name has just failed, so it never entered the list. The answer is that
    // there is no such snapshot, not that the store failed.
    model.deleteSnapshot(other, note);
    world.drain();
    using Result = AppModel::SnapshotResult;
    // The first outcome is compared with itself and only fills its place. The matcher checks the
    // number and the order of the results.
    EXPECT_THAT(outcomes,
                ElementsAre(outcomes[0],
                            std::pair(Result::failed, texts::snapshotNotWritten(other)),
                            std::pair(Result::failed, texts::snapshotNotDeleted(coding)),
                            std::pair(Result::noSuchSnapshot, texts::noSuchSnapshot(other))));
    EXPECT_EQ(model.status(), texts::noSuchSnapshot(other));
    EXPECT_EQ(model.snapshotNames(), QStringList{coding});
}

TEST(AppModel, AnEventArrivingAfterTheModelIsGoneIsDropped) {
    ModelWorld world;
    AppModel& model = world.makeModel();
    world.onQueue([&] {
        world.system->addWindow("com.example.editor", 10, 100, "Notes", Rect(10, 20, 800, 600));
    });
    QSignalSpy statusChanges(&model, &AppModel::statusChanged);
    model.saveLayoutNow();
    // The event is announced and posted to the main thread, which has not handled it yet.
    world.onQueue([] {});
    EXPECT_EQ(statusChanges.count(), 0);
    // The model goes while its event is still pending. Processing events afterwards must neither
    // touch the destroyed model nor emit the signal.
    world.model.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(statusChanges.count(), 0);
}

TEST(AppModel, RefreshStateAssignsOnlyWhatChanged) {
    ModelWorld world;
    AppModel& model = world.makeModel();
    QSignalSpy trust(&model, &AppModel::isTrustedChanged);
    QSignalSpy login(&model, &AppModel::launchAtLoginChanged);
    model.refreshState();
    EXPECT_EQ(trust.count(), 0);
    EXPECT_EQ(login.count(), 0);

    world.services->trusted = true;
    world.services->loginStatus = LoginItemStatus::enabled;
    model.refreshState();
    // The second call finds the same values as the first, so each signal count below stays at one.
    model.refreshState();
    EXPECT_TRUE(model.isTrusted());
    EXPECT_TRUE(model.launchAtLogin());
    EXPECT_EQ(trust.count(), 1);
    EXPECT_EQ(login.count(), 1);

    // Revoking access is noticed the same way.
    world.services->trusted = false;
    model.refreshState();
    EXPECT_FALSE(model.isTrusted());
}

TEST(AppModel, TheStatePollNoticesAGrantWithoutARestart) {
    ModelWorld world;
    AppModel& model = world.makeModel();
    world.services->trusted = true;
    // Nothing calls refreshState here, so only the timer can notice the grant. At one poll every
    // 2000 ms, the limit of 5000 ms leaves room for two.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.isTrusted(); }, 5000));
}

} // namespace
} // namespace kelvane
