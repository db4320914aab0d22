#include "app_test_support.hpp"

#include <QSignalSpy>

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace kelvane {
namespace {

using test::ModelWorld;

TEST(Notifications, ScreenChangesAndWakesStartSettlingInTheOrderTheyCame) {
    ModelWorld world;
    AppModel& model = world.makeModel();
    emit world.services->didWake();
    world.advance(0.25);
    world.tell({.displays = true});
    std::optional<SettleTracker> tracker;
    world.onQueue([&] { tracker = test::EngineTestAccess(*model.engine()).tracker(); });
    // The second call replaced the first tracker with one started at its own time.
    ASSERT_TRUE(tracker.has_value());
    EXPECT_EQ(tracker->startedAt, test::nineFortyOne() + 0.25);

    world.advance(1);
    emit world.services->screensDidWake();
    world.drain();
    world.onQueue([&] { tracker = test::EngineTestAccess(*model.engine()).tracker(); });
    EXPECT_EQ(tracker->startedAt, test::nineFortyOne() + 1.25);
}

// The sleep path: a window system whose window listing is slow, so that work still running on
// the queue would show if the notification returned early.
class SlowWindowSystem final : public WindowSystem {
public:
    std::shared_ptr<ScriptedWindowSystem> inner = std::make_shared<ScriptedWindowSystem>();
    std::atomic<int> windowListings{0};

    std::vector<DisplayInfo> displays() override { return inner->displays(); }
    std::vector<LiveWindow> windows() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ++windowListings;
        return inner->windows();
    }
    void move(std::int64_t id, const Rect& frame) override { inner->move(id, frame); }
    OwnerMap windowOwners() override { return inner->windowOwners(); }
    std::string bootSession() override { return inner->bootSession(); }
};

TEST(Notifications, SleepWaitsForRunningWorkAndForTheLastSave) {
    for (auto signal : {&PlatformServices::willSleep, &PlatformServices::screensDidSleep}) {
        ModelWorld world;
        auto slow = std::make_shared<SlowWindowSystem>();
        slow->inner->addDisplay("D1", Rect(0, 0, 1920, 1080));
        slow->inner->addWindow("com.example.editor", 10, 100, "Notes", Rect(10, 20, 800, 600));
        AppEnvironment environment = world.environment();
        environment.windowSystem = slow;
        world.model = std::make_unique<AppModel>(std::move(environment));
        AppModel& model = *world.model;

        // Work already on the queue (a slow save) runs first, then the save before sleep.
        std::atomic<bool> earlierWorkDone{false};
        model.queue().async([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            earlierWorkDone = true;
        });
        const auto writesBefore = world.store->writes;
        emit(world.services.get()->*signal)();
        // No synchronisation here: the notification itself must have waited.
        EXPECT_TRUE(earlierWorkDone.load());
        EXPECT_GE(slow->windowListings.load(), 1);
        bool asleep = false;
        world.onQueue([&] { asleep = model.engine()->asleep(); });
        EXPECT_TRUE(asleep);
        EXPECT_GT(world.store->writes, writesBefore);
    }
}

TEST(Notifications, LaunchesAndQuitsOnlyRebuildTheMenu) {
    ModelWorld world;
    AppModel& model = world.makeModel();
    world.drain();
    std::size_t callsBefore = 0;
    world.onQueue([&] {
        callsBefore =
            world.system->displaysCalls + world.system->windowsCalls + world.system->ownersCalls;
    });
    QSignalSpy changed(&model, &AppModel::changed);
    world.tell({.windowsAdded = true});
    world.tell({.windowsRemoved = true});
    EXPECT_EQ(changed.count(), 2);
    // No tick can have come in between: the first one is a second away.
    std::size_t callsAfter = 0;
    world.onQueue([&] {
        callsAfter =
            world.system->displaysCalls + world.system->windowsCalls + world.system->ownersCalls;
    });
    EXPECT_EQ(callsAfter, callsBefore);
}

// A desktop switch places what is waiting for it at once, and a lost connection shows in the
// trust state without waiting for the next poll.
TEST(Notifications, DesktopSwitchesReachTheEngineAndALostConnectionTheTrustState) {
    ModelWorld world;
    world.services->trusted = true;
    AppModel& model = world.makeModel();
    world.drain();
    std::size_t displaysBefore = 0;
    world.onQueue([&] { displaysBefore = world.system->displaysCalls; });
    world.tell({.desktop = true});
    std::size_t displaysAfter = 0;
    world.onQueue([&] { displaysAfter = world.system->displaysCalls; });
    EXPECT_GT(displaysAfter, displaysBefore) << "the pending windows are looked for";

    ASSERT_TRUE(model.isTrusted());
    world.services->trusted = false;
    world.tell({.connectionLost = true});
    EXPECT_FALSE(model.isTrusted());
}

TEST(Notifications, AGoneModelNoLongerListens) {
    ModelWorld world;
    world.makeModel();
    world.drain();
    world.model.reset();
    // The queue thread has ended, so the counters can be read here.
    const auto calls = [&] {
        return world.system->displaysCalls + world.system->windowsCalls +
               world.system->ownersCalls + static_cast<std::size_t>(world.store->writes);
    };
    const auto before = calls();
    // Nothing may reach an engine or a model that no longer exists: a sleep would save.
    world.system->post({.displays = true, .windowsAdded = true});
    emit world.services->willSleep();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls(), before);
}

} // namespace
} // namespace kelvane
