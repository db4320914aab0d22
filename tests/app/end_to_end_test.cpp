// The built program on a private X desktop: real windows on two monitors, a monitor taken
// away and its windows moved as a window manager would, the monitor back, and Kelvane putting
// every window back by itself.
#include "scripted_logind.hpp"
#include "x11_fixture.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace kelvane {
namespace {

using test::TestClient;
using test::TestWindowSpec;

class EndToEnd : public test::X11Fixture {
protected:
    void TearDown() override {
        if (kelvane_.state() != QProcess::NotRunning) {
            kelvane_.kill();
            kelvane_.waitForFinished(5000);
        }
        session().run({"xrandr", "--delmonitor", "right"});
        session().run({"xrandr", "--delmonitor", "left"});
        X11Fixture::TearDown();
    }

    // Kelvane with a home of its own: nothing of the user's is read or written. `systemBus`
    // stands in for the system bus; without one there is none.
    void startKelvane(const QString& systemBus = {}) {
        QDir(home_.path()).mkpath(QStringLiteral("config/Kelvane"));
        QFile conf(home_.filePath(QStringLiteral("config/Kelvane/Kelvane.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[General]\nonboarded=true\n");
        conf.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(session().displayName()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), home_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        // No system bus: the test machine's logind stays out of it.
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                   systemBus.isEmpty()
                       ? QStringLiteral("unix:path=") + home_.filePath(QStringLiteral("no-bus"))
                       : systemBus);
        kelvane_.setProcessEnvironment(env);
        kelvane_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kelvane_.start(QStringLiteral(KELVANE_APP_EXECUTABLE), {});
        ASSERT_TRUE(kelvane_.waitForStarted(5000));
    }

    int layoutFiles(const QString& pattern = QStringLiteral("layout-*.json")) {
        return static_cast<int>(QDir(dataFolder()).entryList({pattern}, QDir::Files).size());
    }

    QString dataFolder() const { return home_.filePath(QStringLiteral("data/Kelvane")); }

    void stopKelvane() {
        kelvane_.kill();
        kelvane_.waitForFinished(5000);
    }

    std::vector<int> frame(xcb_window_t window) {
        return session().frameOf(window).value_or(std::vector<int>{});
    }

    QTemporaryDir home_;
    QProcess kelvane_;
};

TEST_F(EndToEnd, WindowsReturnWhenTheMonitorComesBack) {
    ASSERT_EQ(session().run({"xrandr", "--setmonitor", "left", "1280/340x1440/190+0+0", "screen"}),
              0);
    ASSERT_EQ(
        session().run({"xrandr", "--setmonitor", "right", "1280/340x1440/190+1280+0", "none"}), 0);

    TestWindowSpec leftSpec;
    leftSpec.windowClass = "LeftApp";
    leftSpec.x = 100;
    leftSpec.y = 150;
    TestWindowSpec rightSpec;
    rightSpec.windowClass = "RightApp";
    rightSpec.count = 2;
    rightSpec.x = 1500;
    rightSpec.y = 200;
    const TestClient left = spawn(leftSpec);
    const TestClient right = spawn(rightSpec);
    const TestClient terminal = spawnXterm("RightTerm", "terminal");
    ASSERT_EQ(left.windows.size(), 1u);
    ASSERT_EQ(right.windows.size(), 2u);
    ASSERT_EQ(terminal.windows.size(), 1u);
    // Spread the right-hand windows over the right monitor.
    session().placeFrame(right.windows[0], 1400, 120);
    session().placeFrame(right.windows[1], 1900, 500);
    session().placeFrame(terminal.windows[0], 1600, 900);
    std::vector<xcb_window_t> windows = {left.windows[0], right.windows[0], right.windows[1],
                                         terminal.windows[0]};
    ASSERT_TRUE(test::X11TestSession::waitFor([&] { return frame(windows[3])[0] == 1600; }));
    std::vector<std::vector<int>> saved;
    for (xcb_window_t window : windows) {
        saved.push_back(frame(window));
    }

    startKelvane();
    // The first tick saves the layout of the two monitors.
    ASSERT_TRUE(QTest::qWaitFor([&] { return layoutFiles() == 1; }, 15000));
    // Onboarded and connected to a window manager: no welcome window at launch.
    std::string clients;
    session().run({"wmctrl", "-l"}, clients);
    EXPECT_EQ(clients.find("Welcome to Kelvane"), std::string::npos) << clients;

    // The right monitor goes; the window manager would gather its windows on the left one.
    ASSERT_EQ(session().run({"xrandr", "--delmonitor", "right"}), 0);
    session().placeFrame(right.windows[0], 200, 300);
    session().placeFrame(right.windows[1], 400, 500);
    session().placeFrame(terminal.windows[0], 300, 700);
    // Kelvane settles, finds nothing saved for one monitor, and saves that arrangement too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return layoutFiles() == 2; }, 30000));
    EXPECT_EQ(frame(right.windows[0])[0], 200);

    // The monitor is back: every window returns to where it was, by Kelvane's hand alone.
    ASSERT_EQ(
        session().run({"xrandr", "--setmonitor", "right", "1280/340x1440/190+1280+0", "none"}), 0);
    const bool restored = QTest::qWaitFor(
        [&] {
            for (size_t i = 0; i < windows.size(); ++i) {
                const std::vector<int> now = frame(windows[i]);
                if (now.size() != 4 || std::abs(now[0] - saved[i][0]) > 1 ||
                    std::abs(now[1] - saved[i][1]) > 1) {
                    return false;
                }
            }
            return true;
        },
        30000);
    EXPECT_TRUE(restored);
    for (size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(frame(windows[i]), saved[i]) << "window " << i;
    }
    EXPECT_EQ(kelvane_.state(), QProcess::Running);
}

// The data folder on a full file system: nothing is written while it is full, the program
// keeps running, and once space is freed the next save cycle writes both files.
TEST_F(EndToEnd, AFullDiskIsSurvivedAndTheNextCycleSavesOnceThereIsRoom) {
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    const QByteArray folder = QFile::encodeName(dataFolder());
    if (::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
        GTEST_SKIP() << "this machine does not allow mounts";
    }
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{folder};
    const std::string filler = dataFolder().toStdString() + "/filler";
    {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), block.size())) {
        }
    }
    TestWindowSpec spec;
    spec.windowClass = "FullDiskApp";
    const TestClient client = spawn(spec);
    ASSERT_EQ(client.windows.size(), 1u);

    startKelvane();
    // Several save cycles go by on the full disk.
    QTest::qWait(4000);
    EXPECT_EQ(layoutFiles(), 0);
    EXPECT_EQ(layoutFiles(QStringLiteral(".tmp-*")), 0) << "no temporary file is left behind";
    EXPECT_EQ(kelvane_.state(), QProcess::Running);

    ASSERT_TRUE(QFile::remove(QString::fromStdString(filler)));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return layoutFiles() == 1 && layoutFiles(QStringLiteral("set-*.json")) == 1; },
        15000));
    EXPECT_EQ(kelvane_.state(), QProcess::Running);
    stopKelvane();
}

// A FIFO standing as a layout file, then a sleep from logind: the lock is released within
// logind's limit and the program goes on (the wake takes a new lock, the layout is written).
TEST_F(EndToEnd, AFIFOAsALayoutFileNeitherStallsSleepNorTheProgram) {
    test::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    QDBusConnection managerBus = bus.connect(QStringLiteral("e2e-manager"));
    test::ScriptedLoginManager manager;
    ASSERT_TRUE(managerBus.registerObject(QLatin1String(LogindSleepWatcher::path), &manager,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(managerBus.registerService(QLatin1String(LogindSleepWatcher::service)));

    TestWindowSpec spec;
    spec.windowClass = "FifoApp";
    const TestClient client = spawn(spec);
    ASSERT_EQ(client.windows.size(), 1u);

    // A first run names the files of this desktop's displays.
    startKelvane(bus.address());
    ASSERT_TRUE(QTest::qWaitFor([&] { return layoutFiles() == 1; }, 15000));
    stopKelvane();
    const QDir data(dataFolder());
    for (const QString& name :
         data.entryList({QStringLiteral("layout-*.json"), QStringLiteral("set-*.json")})) {
        ASSERT_TRUE(QFile::remove(data.filePath(name)));
        ASSERT_EQ(::mkfifo(QFile::encodeName(data.filePath(name)).constData(), 0600), 0);
    }
    const std::size_t locksBefore = manager.locks.size();

    startKelvane(bus.address());
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.locks.size() == locksBefore + 1; }, 10000));
    QTest::qWait(2000); // the engine meets the FIFO at its first lookups
    test::sendPrepareForSleep(managerBus, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !manager.held(locksBefore); }, 4500))
        << "the lock was not released within logind's limit";
    test::sendPrepareForSleep(managerBus, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return manager.locks.size() == locksBefore + 2; }, 5000))
        << "the program did not take a new lock on wake";
    // After the wake the displays settle and the layout is saved over the FIFO.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList files = data.entryList({QStringLiteral("layout-*.json")});
            return !files.isEmpty() && QFileInfo(data.filePath(files.front())).isFile();
        },
        20000));
    EXPECT_EQ(kelvane_.state(), QProcess::Running);
    stopKelvane();
    QDBusConnection::disconnectFromBus(QStringLiteral("e2e-manager"));
}

} // namespace
} // namespace kelvane
