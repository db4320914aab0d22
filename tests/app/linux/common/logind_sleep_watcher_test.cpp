// The sleep path against a private D-Bus daemon, with a scripted login manager owning the
// logind name: the delay lock is taken at start, held while the will-sleep handlers run,
// released after them, and taken again on wake; a signal from anyone else is ignored.
#include "app_test_support.hpp"
#include "linux_platform_services.hpp"
#include "logind_sleep_watcher.hpp"
#include "requirements.hpp"
#include "scripted_logind.hpp"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QProcess>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace kelvane {
namespace {

using test::PrivateBus;
using test::ScriptedLoginManager;
using test::sendPrepareForSleep;

// The platform services on the private bus, holding their first lock, and a model beside them
// that knows of `world`'s windows.
std::shared_ptr<LinuxPlatformServices> servicesHoldingALock(PrivateBus& daemon,
                                                            test::ModelWorld& world) {
    LinuxPlatformServices::Options options;
    options.systemBus = daemon.connect(QStringLiteral("kelvane"));
    options.applicationFolders = {};
    auto services = std::make_shared<LinuxPlatformServices>(options);
    if (!QTest::qWaitFor([&] { return services->sleepWatcher().holdsInhibitor(); }, 5000)) {
        return nullptr;
    }
    AppEnvironment environment = world.environment();
    environment.services = services;
    world.model = std::make_unique<AppModel>(std::move(environment));
    return services;
}

TEST(LogindSleepWatcher, HoldsADelayLockUntilTheSleepHandlersHaveRun) {
    if (!test::requireTools(test::PrivateSessionBus::tools())) {
        return;
    }
    PrivateBus daemon;
    ASSERT_FALSE(daemon.address().isEmpty()) << "dbus-daemon did not start";
    ScriptedLoginManager manager;
    std::optional<QDBusConnection> managerBus =
        daemon.serveLoginManager(QStringLiteral("manager"), manager);
    QDBusConnection appBus = daemon.connect(QStringLiteral("kelvane"));
    QDBusConnection otherBus = daemon.connect(QStringLiteral("impostor"));
    ASSERT_TRUE(managerBus && appBus.isConnected() && otherBus.isConnected());
    ASSERT_TRUE(appBus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing);

    LogindSleepWatcher watcher(appBus);
    std::vector<QString> events;
    bool heldDuringHandler = false;
    QObject::connect(&watcher, &LogindSleepWatcher::willSleep, [&] {
        heldDuringHandler = manager.held(manager.locks.size() - 1);
        events.push_back(QStringLiteral("sleep"));
    });
    QObject::connect(&watcher, &LogindSleepWatcher::didWake,
                     [&] { events.push_back(QStringLiteral("wake")); });

    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.holdsInhibitor(); }, 5000));
    ASSERT_EQ(manager.locks.size(), 1u);
    EXPECT_EQ(manager.locks[0].what, QStringLiteral("sleep"));
    EXPECT_EQ(manager.locks[0].who, QStringLiteral("Kelvane"));
    EXPECT_EQ(manager.locks[0].mode, QStringLiteral("delay"));
    EXPECT_TRUE(manager.held(0));

    // Someone who does not own the logind name cannot make Kelvane think the system sleeps.
    sendPrepareForSleep(otherBus, true);
    QTest::qWait(200);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(manager.held(0));

    sendPrepareForSleep(*managerBus, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.empty(); }, 5000));
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("sleep")});
    EXPECT_TRUE(heldDuringHandler);
    EXPECT_FALSE(watcher.holdsInhibitor());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !manager.held(0); }, 5000));

    // Waking takes a new lock for the next sleep.
    sendPrepareForSleep(*managerBus, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.holdsInhibitor(); }, 5000));
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("sleep"), QStringLiteral("wake")}));
    ASSERT_EQ(manager.locks.size(), 2u);
    EXPECT_TRUE(manager.held(1));
}

// The whole Linux sleep path: logind's signal, the platform services, the model's synchronous
// call onto the engine queue, the save, and only then the lock's release.
TEST(LogindSleepWatcher, TheLastSaveIsOnDiskBeforeTheLockIsReleased) {
    if (!test::requireTools(test::PrivateSessionBus::tools())) {
        return;
    }
    PrivateBus daemon;
    ASSERT_FALSE(daemon.address().isEmpty()) << "dbus-daemon did not start";
    ScriptedLoginManager manager;
    std::optional<QDBusConnection> managerBus =
        daemon.serveLoginManager(QStringLiteral("manager"), manager);
    ASSERT_TRUE(managerBus);
    test::ModelWorld world(PlatformKind::x11);
    world.system->addWindow("org.example.Editor", 10, 100, "Notes", Rect(10, 20, 800, 600));
    std::shared_ptr<LinuxPlatformServices> services = servicesHoldingALock(daemon, world);
    ASSERT_TRUE(services);

    // Connected after the model, so this runs once the model's handler has returned.
    std::optional<std::int64_t> writesSeen;
    bool heldAfterSave = false;
    QObject::connect(services.get(), &PlatformServices::willSleep, [&] {
        writesSeen = world.store->writes;
        heldAfterSave = manager.held(0);
    });
    sendPrepareForSleep(*managerBus, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return writesSeen.has_value(); }, 5000));
    EXPECT_GE(*writesSeen, 1);
    EXPECT_TRUE(heldAfterSave);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !manager.held(0); }, 5000));
    bool asleep = false;
    world.onQueue([&] { asleep = world.model->engine()->asleep(); });
    EXPECT_TRUE(asleep);

    // Waking starts settling the displays again.
    sendPrepareForSleep(*managerBus, false);
    bool settling = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            world.onQueue([&] { settling = world.model->engine()->isBusy(); });
            return settling;
        },
        5000));

    world.model.reset();
}

TEST(LogindSleepWatcher, TakesTheLockWhenLogindAppearsLaterOrStartsAgain) {
    if (!test::requireTools(test::PrivateSessionBus::tools())) {
        return;
    }
    PrivateBus daemon;
    ASSERT_FALSE(daemon.address().isEmpty()) << "dbus-daemon did not start";
    LogindSleepWatcher watcher(daemon.connect(QStringLiteral("kelvane")));
    QTest::qWait(200);
    EXPECT_FALSE(watcher.holdsInhibitor()) << "no logind yet";

    ScriptedLoginManager manager;
    ASSERT_TRUE(daemon.serveLoginManager(QStringLiteral("manager"), manager));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.holdsInhibitor(); }, 5000));
    ASSERT_EQ(manager.locks.size(), 1u);
    EXPECT_TRUE(manager.held(0));

    // logind restarts: the old lock is worthless, the new logind hands out a new one.
    daemon.disconnect(QStringLiteral("manager"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.holdsInhibitor(); }, 5000));
    ScriptedLoginManager restarted;
    ASSERT_TRUE(daemon.serveLoginManager(QStringLiteral("restarted"), restarted));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.holdsInhibitor(); }, 5000));
    EXPECT_EQ(restarted.locks.size(), 1u);
}

// An engine that does not answer (stuck in a call that never returns) must not keep the machine
// awake: the main thread waits a bounded time, then the lock goes and the menu keeps working.
TEST(LogindSleepWatcher, AStuckEngineDoesNotHoldUpSleep) {
    if (!test::requireTools(test::PrivateSessionBus::tools())) {
        return;
    }
    PrivateBus daemon;
    ASSERT_FALSE(daemon.address().isEmpty()) << "dbus-daemon did not start";
    ScriptedLoginManager manager;
    std::optional<QDBusConnection> managerBus =
        daemon.serveLoginManager(QStringLiteral("manager"), manager);
    ASSERT_TRUE(managerBus);
    test::ModelWorld world(PlatformKind::x11);
    std::shared_ptr<LinuxPlatformServices> services = servicesHoldingALock(daemon, world);
    ASSERT_TRUE(services);

    auto release = std::make_shared<QSemaphore>();
    world.model->queue().async([release] { release->acquire(); });
    sendPrepareForSleep(*managerBus, true);
    // Within logind's default delay limit of 5 seconds, with room for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !manager.held(0); }, 7000));
    world.model->saveLayoutNow(); // the main thread is free: commands are still taken
    release->release();
    world.drain();

    world.model.reset();
}

TEST(LogindSleepWatcher, WithoutABusNothingHappens) {
    LogindSleepWatcher watcher(QDBusConnection(QStringLiteral("no such bus")));
    EXPECT_FALSE(watcher.holdsInhibitor());
}

} // namespace
} // namespace kelvane
