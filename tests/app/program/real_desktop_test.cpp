// The built program on real desktops: each case on a private Xvfb of its own under openbox and
// under fluxbox, with real programs that name no process (xcalc, a Tk window), a maximised
// window, a relaunched client and a window that asks to be left out of the taskbar. The
// monitors are set before the window manager starts, so that it knows both; taking one away
// later announces nothing, and the test moves the windows as a window manager would.
#include "kelvane_instance.hpp"
#include "requirements.hpp"
#include "x11_test_session.hpp"

#include "kelvane/layout_json.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using test::TestClient;
using test::TestWindowSpec;
using test::X11TestSession;

const std::vector<std::string> rightMonitor = {"--setmonitor", "right", "1280/340x1440/190+1280+0",
                                               "none"};

class RealDesktop : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!test::requireTools({{"Xvfb", "xvfb"},
                                 {GetParam(), GetParam()},
                                 {"xcalc", "x11-apps"},
                                 {"wish", "tk"}})) {
            return;
        }
        X11TestSession::Options options;
        options.windowManagerName = GetParam();
        options.monitorsFirst = {{"--setmonitor", "left", "1280/340x1440/190+0+0", "screen"},
                                 rightMonitor};
        std::string error;
        session_ = X11TestSession::start(options, error);
        ASSERT_TRUE(session_) << error;
    }

    void TearDown() override {
        kelvane_.stop();
        session_.reset();
    }

    X11TestSession& session() { return *session_; }

    void startKelvane() { ASSERT_TRUE(kelvane_.start(session().displayName())); }

    std::vector<Layout> layouts() {
        std::vector<Layout> out;
        const QDir folder(kelvane_.homePath(QStringLiteral("data/Kelvane")));
        for (const QString& name :
             folder.entryList({QStringLiteral("layout-*.json")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly)) {
                if (auto layout = decodeLayout(file.readAll().toStdString())) {
                    out.push_back(std::move(*layout));
                }
            }
        }
        return out;
    }

    // The saved window of that application in the layout of both monitors.
    std::optional<SavedWindow> savedOnBoth(const std::string& bundleID) {
        for (const Layout& layout : layouts()) {
            if (layout.displays.size() != 2) {
                continue;
            }
            for (const SavedWindow& window : layout.windows) {
                if (window.bundleID == bundleID) {
                    return window;
                }
            }
        }
        return std::nullopt;
    }

    std::vector<int> frame(xcb_window_t window) {
        return session().frameOf(window).value_or(std::vector<int>{});
    }

    bool placedAt(xcb_window_t window, const std::vector<int>& expected) {
        const std::vector<int> now = frame(window);
        if (now.size() != 4) {
            return false;
        }
        for (std::size_t k = 0; k < 4; ++k) {
            if (std::abs(now[k] - expected[k]) > 1) {
                return false;
            }
        }
        return true;
    }

    // A plain window on the left monitor, so that every arrangement has something to save.
    void keepSomethingOnTheLeft() {
        TestWindowSpec spec;
        spec.windowClass = "LeftApp";
        spec.x = 100;
        spec.y = 150;
        left_ = session().spawn(spec);
        ASSERT_EQ(left_.windows.size(), 1u);
    }

    TestClient spawnTk(const std::string& name) {
        // Tk names the application, and its window class, after the script file.
        const QString script = kelvane_.homePath(QString::fromStdString(name));
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly)) {
            return {};
        }
        file.write("wm title . \"tk window\"\nlabel .l -text hello\npack .l\n"
                   "wm geometry . 300x200+600+300\n");
        file.close();
        std::string windowClass = name;
        windowClass[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return session().spawnApplication({"wish", script.toStdString()}, windowClass);
    }

    // The right monitor goes: the window manager is not told, so the test moves its windows.
    void takeTheRightMonitorAway(const std::vector<xcb_window_t>& windows) {
        ASSERT_EQ(session().run({"xrandr", "--delmonitor", "right"}), 0);
        int slot = 0;
        for (const xcb_window_t w : windows) {
            session().placeFrame(w, 300 + 60 * slot, 200 + 40 * slot);
            ++slot;
        }
        // Kelvane settles on one monitor and saves that arrangement.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto all = layouts();
                return std::any_of(all.begin(), all.end(),
                                   [](const Layout& l) { return l.displays.size() == 1; });
            },
            30000));
    }

    void bringTheRightMonitorBack() {
        std::vector<std::string> argv = {"xrandr"};
        argv.insert(argv.end(), rightMonitor.begin(), rightMonitor.end());
        ASSERT_EQ(session().run(argv), 0);
    }

    std::unique_ptr<X11TestSession> session_;
    test::KelvaneInstance kelvane_{QStringLiteral(KELVANE_APP_EXECUTABLE)};
    TestClient left_;
};

TEST_P(RealDesktop, ClientsWithoutAPidHiddenBeforeTheChangeArePlacedWhenShown) {
    keepSomethingOnTheLeft();
    const TestClient calc = session().spawnApplication({"xcalc"}, "XCalc");
    const TestClient tk = spawnTk("kelvanetk");
    ASSERT_EQ(calc.windows.size(), 1u);
    ASSERT_EQ(tk.windows.size(), 1u);
    const xcb_window_t c = calc.windows[0];
    const xcb_window_t t = tk.windows[0];
    session().placeFrame(c, 1500, 200);
    session().placeFrame(t, 1900, 500);
    ASSERT_TRUE(
        X11TestSession::waitFor([&] { return frame(c)[0] == 1500 && frame(t)[0] == 1900; }));
    const std::vector<int> calcFrame = frame(c);
    const std::vector<int> tkFrame = frame(t);

    startKelvane();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return savedOnBoth("XCalc").has_value() && savedOnBoth("Kelvanetk").has_value(); },
        15000));

    // Out of sight: one minimised, one on another desktop. The saves that follow keep both.
    session().iconify(c);
    session().sendToDesktop(t, 1);
    ASSERT_TRUE(X11TestSession::waitFor([&] {
        return session().hasState(c, "HIDDEN") &&
               session().cardinals(t, "_NET_WM_DESKTOP") == std::vector<std::uint32_t>{1};
    }));
    QTest::qWait(6500); // past the next periodic save
    EXPECT_TRUE(savedOnBoth("XCalc")) << "a minimised window without _NET_WM_PID stays saved";
    EXPECT_TRUE(savedOnBoth("Kelvanetk")) << "so does one on another desktop";

    takeTheRightMonitorAway({c, t});
    bringTheRightMonitorBack();
    // Settled and restored with both still out of sight; then the user brings them back.
    QTest::qWait(5000);
    session().switchToDesktop(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return placedAt(t, tkFrame); }, 10000))
        << "the Tk window is placed as soon as its desktop is shown";
    session().switchToDesktop(0);
    session().activate(c);
    EXPECT_TRUE(QTest::qWaitFor([&] { return placedAt(c, calcFrame); }, 10000))
        << "xcalc is placed as soon as it is shown again";
    EXPECT_EQ(kelvane_.state(), QProcess::Running);
}

TEST_P(RealDesktop, AMaximisedWindowComesBackMaximisedOnItsMonitor) {
    keepSomethingOnTheLeft();
    TestWindowSpec spec;
    spec.windowClass = "Maximised";
    spec.x = 1500;
    spec.y = 200;
    const TestClient client = session().spawn(spec);
    ASSERT_EQ(client.windows.size(), 1u);
    const xcb_window_t w = client.windows[0];
    session().maximize(w);
    ASSERT_TRUE(X11TestSession::waitFor([&] {
        return session().hasState(w, "MAXIMIZED_VERT") && session().hasState(w, "MAXIMIZED_HORZ");
    }));
    ASSERT_GE(frame(w)[0], 1280) << "maximised on the right monitor";

    startKelvane();
    ASSERT_TRUE(QTest::qWaitFor([&] { return savedOnBoth("Maximised").has_value(); }, 15000));
    EXPECT_EQ(savedOnBoth("Maximised")->maximized, Maximized::both);

    // As a window manager does when the monitor goes: released, and gathered on the left.
    session().unmaximize(w);
    ASSERT_TRUE(X11TestSession::waitFor([&] { return !session().hasState(w, "MAXIMIZED_VERT"); }));
    takeTheRightMonitorAway({w});
    bringTheRightMonitorBack();
    const auto backMaximised = [&] {
        const std::vector<int> now = frame(w);
        return session().hasState(w, "MAXIMIZED_VERT") && session().hasState(w, "MAXIMIZED_HORZ") &&
               now.size() == 4 && now[0] >= 1280 && now[0] + now[2] <= 2560;
    };
    EXPECT_TRUE(QTest::qWaitFor(backMaximised, 20000)) << "maximised again on the right monitor";
    EXPECT_EQ(kelvane_.state(), QProcess::Running);
}

TEST_P(RealDesktop, ARelaunchedClientWithoutAPidIsNotTakenForTheOldOne) {
    keepSomethingOnTheLeft();
    TestClient calc = session().spawnApplication({"xcalc"}, "XCalc");
    ASSERT_EQ(calc.windows.size(), 1u);
    const xcb_window_t first = calc.windows[0];
    startKelvane();
    ASSERT_TRUE(QTest::qWaitFor([&] { return savedOnBoth("XCalc").has_value(); }, 15000));
    const SavedWindow old = *savedOnBoth("XCalc");
    EXPECT_EQ(old.pid, calc.pid) << "the server names the process of a client that does not";

    // Quit and start again, minimised: the server often gives it the ids of its previous run.
    session().stop(calc);
    const TestClient again = session().spawnApplication({"xcalc", "-iconic"}, "XCalc");
    ASSERT_EQ(again.windows.size(), 1u);
    RecordProperty("windowIDReused", again.windows[0] == first ? "yes" : "no");
    // The old window is gone, whatever number the new one carries: the next save drops it
    // instead of keeping it as if the new, hidden one were the old one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !savedOnBoth("XCalc").has_value(); }, 15000));
    EXPECT_EQ(kelvane_.state(), QProcess::Running);
}

TEST_P(RealDesktop, AWindowLeftOutOfTheTaskbarIsNeverSaved) {
    keepSomethingOnTheLeft();
    TestWindowSpec panel;
    panel.windowClass = "ButtonBar";
    panel.type = "none";
    panel.states = {"skip_taskbar", "skip_pager"};
    panel.x = 1500;
    ASSERT_EQ(session().spawn(panel).windows.size(), 1u);
    TestWindowSpec popup;
    popup.windowClass = "MessagePopup";
    popup.states = {"skip_taskbar"};
    ASSERT_EQ(session().spawn(popup).windows.size(), 1u);
    startKelvane();
    ASSERT_TRUE(QTest::qWaitFor([&] { return savedOnBoth("LeftApp").has_value(); }, 15000));
    QTest::qWait(1500);
    EXPECT_FALSE(savedOnBoth("ButtonBar"));
    EXPECT_FALSE(savedOnBoth("MessagePopup"));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, RealDesktop, ::testing::Values("openbox", "fluxbox"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace kelvane
