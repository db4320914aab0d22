// The built program on a private X desktop: real windows on two monitors, a monitor taken
// away and its windows moved as a window manager would, the monitor back, and Kelvane putting
// every window back by itself.
#include "x11_fixture.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <cstdlib>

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

    // Kelvane with a home of its own: nothing of the user's is read or written.
    void startKelvane() {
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
                   QStringLiteral("unix:path=") + home_.filePath(QStringLiteral("no-bus")));
        kelvane_.setProcessEnvironment(env);
        kelvane_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kelvane_.start(QStringLiteral(KELVANE_APP_EXECUTABLE), {});
        ASSERT_TRUE(kelvane_.waitForStarted(5000));
    }

    int layoutFiles() {
        return static_cast<int>(QDir(home_.filePath(QStringLiteral("data/Kelvane")))
                                    .entryList({QStringLiteral("layout-*.json")}, QDir::Files)
                                    .size());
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

} // namespace
} // namespace kelvane
