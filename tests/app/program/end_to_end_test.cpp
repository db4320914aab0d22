// The built program on a private X desktop: real windows on two monitors, a monitor taken
// away and its windows moved as a window manager would, the monitor back, and Kelvane putting
// every window back by itself. Then named snapshots, from the built command line (kelvanectl, and
// the program itself with a command) and from the menu over the same desktop.
#include "app_test_support.hpp"
#include "kelvane_instance.hpp"
#include "menu/menu_bar_extra.hpp"
#include "requirements.hpp"
#include "scripted_logind.hpp"
#include "texts/command_texts.hpp"
#include "x11_fixture.hpp"

#include "kelvane/file_layout_store.hpp"
#include "kelvane/x11/x11_window_system.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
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
        kelvane_.stop();
        session().run({"xrandr", "--delmonitor", "right"});
        session().run({"xrandr", "--delmonitor", "left"});
        X11Fixture::TearDown();
    }

    // `systemBus` stands in for the system bus; without one there is none.
    void startKelvane(const QString& systemBus = {}) {
        ASSERT_TRUE(kelvane_.start(session().displayName(), systemBus));
    }

    test::ProgramRun command(const QStringList& arguments) { return kelvane_.command(arguments); }

    // Whether every window's frame is within 1 px of the expected one, position and size.
    bool within1px(const std::vector<xcb_window_t>& windows,
                   const std::vector<std::vector<int>>& expected) {
        for (size_t i = 0; i < windows.size(); ++i) {
            const std::vector<int> now = frame(windows[i]);
            if (now.size() != 4) {
                return false;
            }
            for (size_t k = 0; k < 4; ++k) {
                if (std::abs(now[k] - expected[i][k]) > 1) {
                    return false;
                }
            }
        }
        return true;
    }

    std::vector<std::vector<int>> framesOf(const std::vector<xcb_window_t>& windows) {
        std::vector<std::vector<int>> frames;
        for (xcb_window_t window : windows) {
            frames.push_back(frame(window));
        }
        return frames;
    }

    int layoutFiles(const QString& pattern = QStringLiteral("layout-*.json")) {
        return static_cast<int>(QDir(dataFolder()).entryList({pattern}, QDir::Files).size());
    }

    QString dataFolder() const { return kelvane_.homePath(QStringLiteral("data/Kelvane")); }

    void stopKelvane() { kelvane_.stop(); }

    std::vector<int> frame(xcb_window_t window) {
        return session().frameOf(window).value_or(std::vector<int>{});
    }

    test::KelvaneInstance kelvane_{QStringLiteral(KELVANE_APP_EXECUTABLE),
                                   QStringLiteral(KELVANE_COMMAND_LINE_EXECUTABLE)};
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

TEST_F(EndToEnd, ASnapshotFromTheCommandLineBringsEveryWindowBack) {
    TestWindowSpec spec;
    spec.windowClass = "SnapApp";
    spec.count = 2;
    const TestClient app = spawn(spec);
    const TestClient terminal = spawnXterm("SnapTerm", "terminal");
    ASSERT_EQ(app.windows.size(), 2u);
    ASSERT_EQ(terminal.windows.size(), 1u);
    const std::vector<xcb_window_t> windows = {app.windows[0], app.windows[1], terminal.windows[0]};
    session().placeFrame(windows[0], 100, 120);
    session().placeFrame(windows[1], 900, 300);
    session().placeFrame(windows[2], 1500, 700);
    ASSERT_TRUE(test::X11TestSession::waitFor([&] { return frame(windows[2])[0] == 1500; }));
    const std::vector<std::vector<int>> saved = framesOf(windows);

    startKelvane();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return command({QStringLiteral("status")}).out.find("Window manager: connected") !=
                   std::string::npos;
        },
        15000));
    // A second launch hands over: the running one shows its welcome window.
    QProcess second;
    second.setProcessEnvironment(kelvane_.environment());
    second.start(QStringLiteral(KELVANE_APP_EXECUTABLE), {});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            std::string clients;
            session().run({"wmctrl", "-l"}, clients);
            return clients.find("Welcome to Kelvane") != std::string::npos;
        },
        10000));

    test::ProgramRun saving;
    // Right after start-up the displays may still be settling.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            saving = command(
                {QStringLiteral("snapshot"), QStringLiteral("save"), QStringLiteral("coding")});
            return saving.status != 7;
        },
        30000));
    ASSERT_EQ(saving.status, 0) << saving.err;
    EXPECT_THAT(saving.out, ::testing::HasSubstr("Saved “coding” at"));
    EXPECT_TRUE(QFile::exists(kelvane_.homePath(QStringLiteral("data/Kelvane/snapshots"))));

    session().placeFrame(windows[0], 400, 500);
    session().placeFrame(windows[1], 10, 10);
    session().placeFrame(windows[2], 200, 900);
    ASSERT_TRUE(test::X11TestSession::waitFor([&] { return frame(windows[2])[0] == 200; }));

    const test::ProgramRun restoring =
        command({QStringLiteral("snapshot"), QStringLiteral("restore"), QStringLiteral("coding")});
    ASSERT_EQ(restoring.status, 0) << restoring.err;
    EXPECT_THAT(restoring.out, ::testing::HasSubstr("Restored “coding” at"));
    EXPECT_THAT(restoring.out, ::testing::HasSubstr("(windows moved: 3)"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return within1px(windows, saved); }, 10000));
    for (size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(frame(windows[i]), saved[i]) << "window " << i;
    }
    const test::ProgramRun list = command({QStringLiteral("snapshot"), QStringLiteral("list")});
    EXPECT_EQ(list.out, "coding\n");

    // Scripts that call the program itself with a command get the same answers.
    const test::ProgramRun listed =
        kelvane_.programCommand({QStringLiteral("snapshot"), QStringLiteral("list")});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, list.out);
    session().placeFrame(windows[0], 400, 500);
    ASSERT_TRUE(test::X11TestSession::waitFor([&] { return frame(windows[0])[0] == 400; }));
    const test::ProgramRun restoredByProgram = kelvane_.programCommand(
        {QStringLiteral("snapshot"), QStringLiteral("restore"), QStringLiteral("coding")});
    ASSERT_EQ(restoredByProgram.status, 0) << restoredByProgram.err;
    EXPECT_THAT(restoredByProgram.out, ::testing::HasSubstr("Restored “coding” at"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return within1px(windows, saved); }, 10000));
    EXPECT_EQ(kelvane_.state(), QProcess::Running);
}

// The same through the menu: the application's model and menu in this process, over the same
// X desktop, with its own folders.
TEST_F(EndToEnd, ASnapshotFromTheMenuBringsEveryWindowBack) {
    TestWindowSpec spec;
    spec.windowClass = "MenuApp";
    spec.count = 3;
    const TestClient app = spawn(spec);
    ASSERT_EQ(app.windows.size(), 3u);
    const std::vector<xcb_window_t> windows = app.windows;
    session().placeFrame(windows[0], 50, 60);
    session().placeFrame(windows[1], 700, 400);
    session().placeFrame(windows[2], 1800, 900);
    ASSERT_TRUE(test::X11TestSession::waitFor([&] { return frame(windows[2])[0] == 1800; }));
    const std::vector<std::vector<int>> saved = framesOf(windows);

    test::TestSettings settings;
    QTemporaryDir folders;
    AppEnvironment environment;
    auto services = std::make_shared<ScriptedPlatformServices>(PlatformKind::x11);
    services->trusted = true;
    environment.services = services;
    environment.access = services;
    environment.settings = settings.store;
    environment.windowSystem = std::make_shared<X11WindowSystem>(
        X11WindowSystem::Options{session().displayName(), "/proc/sys/kernel/random/boot_id"});
    environment.store = std::make_shared<FileLayoutStore>(
        folders.filePath(QStringLiteral("layouts")).toStdString());
    auto snapshots = std::make_shared<FileSnapshotStore>(
        folders.filePath(QStringLiteral("snapshots")).toStdString());
    environment.snapshots = snapshots;
    AppModel model(std::move(environment));
    MenuBarExtra extra(model, [] {});
    auto action = [&](QMenu* menu, const QString& text) -> QAction* {
        for (QAction* a : menu->actions()) {
            if (a->text() == text) {
                return a;
            }
            if (a->menu() != nullptr && a->text() == texts::snapshotsMenu()) {
                for (QAction* inner : a->menu()->actions()) {
                    if (inner->text() == text) {
                        return inner;
                    }
                }
            }
        }
        return nullptr;
    };
    auto inputDialog = [] {
        QInputDialog* found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (auto* d = qobject_cast<QInputDialog*>(widget); d && d->isVisible()) {
                        found = d;
                    }
                }
                return found != nullptr;
            },
            3000);
        return found;
    };

    // Saved once the engine is idle: the first attempts may meet it settling.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QAction* save = action(extra.menu(), texts::saveSnapshotItem());
            if (save == nullptr || !save->isEnabled()) {
                return false;
            }
            save->trigger();
            QInputDialog* dialog = inputDialog();
            if (dialog == nullptr) {
                return false;
            }
            dialog->setTextValue(QStringLiteral("meeting"));
            dialog->accept();
            return QTest::qWaitFor([&] { return !model.snapshotNames().isEmpty(); }, 2000);
        },
        30000));
    ASSERT_EQ(model.snapshotNames(), QStringList{QStringLiteral("meeting")});

    session().placeFrame(windows[0], 900, 900);
    session().placeFrame(windows[1], 20, 20);
    session().placeFrame(windows[2], 300, 300);
    ASSERT_TRUE(test::X11TestSession::waitFor([&] { return frame(windows[2])[0] == 300; }));
    QAction* restore = nullptr;
    // The menu is rebuilt once the change is handled.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (restore = action(extra.menu(), QStringLiteral("meeting"))) != nullptr; },
        2000));
    restore->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return within1px(windows, saved); }, 10000));
    for (size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(frame(windows[i]), saved[i]) << "window " << i;
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return model.status().startsWith(QString::fromUtf8("Restored “meeting” at")); },
        5000))
        << model.status().toStdString();
}

// The data folder on a full file system: nothing is written while it is full, the program
// keeps running, and once space is freed the next save cycle writes both files.
TEST_F(EndToEnd, AFullDiskIsSurvivedAndTheNextCycleSavesOnceThereIsRoom) {
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    const QByteArray folder = QFile::encodeName(dataFolder());
    if (!test::requireCapability(
            ::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=64k,mode=0700") == 0,
            "a machine that allows mounts (root, or CAP_SYS_ADMIN)")) {
        return;
    }
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{folder};
    const std::string filler = dataFolder().toStdString() + "/filler";
    {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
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
    if (!test::requireTools(test::PrivateSessionBus::tools())) {
        return;
    }
    test::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    test::ScriptedLoginManager manager;
    std::optional<QDBusConnection> managerBus =
        bus.serveLoginManager(QStringLiteral("e2e-manager"), manager);
    ASSERT_TRUE(managerBus);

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
    test::sendPrepareForSleep(*managerBus, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !manager.held(locksBefore); }, 4500))
        << "the lock was not released within logind's limit";
    test::sendPrepareForSleep(*managerBus, false);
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
}

} // namespace
} // namespace kelvane
