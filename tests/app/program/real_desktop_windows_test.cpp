// Every window on both monitors of the desktops people run, saved and put back by the built
// program: the stacking window managers, i3 with a workspace on each output (its windows
// floating, or tiled and so left where i3 puts them), real clients among them one that cannot be
// resized, a window maximised one way only, and one the window manager moved to another desktop
// while its monitor was away.
#include "real_desktop.hpp"

#include <iostream>
#include <regex>

namespace kelvane {
namespace {

using test::RealDesktop;
using test::RealDesktopKind;
using test::TestClient;
using test::TestWindowSpec;
using test::X11TestSession;

// The number in "(windows: N)" of a reply, or -1.
int windowsIn(const std::string& reply) {
    std::smatch match;
    static const std::regex count(R"(\(windows: (\d+)\))");
    return std::regex_search(reply, match, count) ? std::stoi(match[1]) : -1;
}

class EveryDesktop : public RealDesktop {};

TEST_P(EveryDesktop, EveryWindowOnBothMonitorsIsSavedAndPutBack) {
    keepSomethingOnTheLeft();
    const std::vector<TestClient> clients = {
        session().spawnXterm("RightTerm", "terminal"),
        session().spawnApplication({"xcalc"}, "XCalc"),
        spawnTk("kelvanetk"),
        spawnTk("kelvanefixed", true),
    };
    std::vector<xcb_window_t> right;
    for (const TestClient& client : clients) {
        ASSERT_EQ(client.windows.size(), 1u);
        right.push_back(client.windows[0]);
    }
    const int places[][2] = {{1400, 100}, {1900, 150}, {1450, 700}, {2000, 800}};
    for (std::size_t i = 0; i < right.size(); ++i) {
        session().placeFrame(right[i], places[i][0], places[i][1]);
    }
    // Where the window manager starts a window depends on its focus; this one goes left.
    session().placeFrame(left_.windows[0], 100, 150);
    // Within a border: i3 places the client, not its frame.
    ASSERT_TRUE(X11TestSession::waitFor([&] {
        for (std::size_t i = 0; i < right.size(); ++i) {
            if (std::abs(frame(right[i])[0] - places[i][0]) > 4) {
                return false;
            }
        }
        return std::abs(frame(left_.windows[0])[0] - 100) <= 4;
    }));
    // The focus on the left monitor: with a workspace on each output, the current desktop is
    // then the left one's.
    session().activate(left_.windows[0]);
    std::vector<xcb_window_t> all = right;
    all.push_back(left_.windows[0]);
    const std::vector<std::vector<int>> expected = settledFrames(all);

    startKelvane();
    // Only the test's own: a window manager may show a window of its own (fluxbox a message
    // that it has no wallpaper).
    const auto savedCount = [&] {
        const auto layout = layoutOfBoth();
        if (!layout) {
            return 0;
        }
        return static_cast<int>(
            std::count_if(layout->windows.begin(), layout->windows.end(), [](const SavedWindow& w) {
                return w.bundleID == "LeftApp" || w.bundleID == "RightTerm" ||
                       w.bundleID == "XCalc" || w.bundleID == "Kelvanetk" ||
                       w.bundleID == "Kelvanefixed";
            }));
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return savedCount() == 5; }, 15000))
        << "saved " << savedCount() << " of 5";
    const test::ProgramRun snapshot = kelvane_.command(
        {QStringLiteral("snapshot"), QStringLiteral("save"), QStringLiteral("desk")});
    const auto layout = layoutOfBoth();
    EXPECT_EQ(windowsIn(snapshot.out), layout ? static_cast<int>(layout->windows.size()) : -1)
        << "a snapshot keeps what a save keeps: " << snapshot.out << snapshot.err;

    takeTheRightMonitorAway(right, {"RightTerm", "XCalc", "Kelvanetk", "Kelvanefixed"});
    bringTheRightMonitorBack();
    const bool allBack = QTest::qWaitFor(
        [&] {
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (!placedAt(all[i], expected[i])) {
                    return false;
                }
            }
            return true;
        },
        20000);
    int restored = 0;
    int largest = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto error = errorOf(all[i], expected[i]);
        EXPECT_TRUE(error && *error <= 1) << "window " << i << " is off by " << error.value_or(-1)
                                          << ": at " << ::testing::PrintToString(frame(all[i]))
                                          << " for " << ::testing::PrintToString(expected[i]);
        restored += error && *error <= 1 ? 1 : 0;
        largest = std::max(largest, error.value_or(0));
    }
    EXPECT_TRUE(allBack);
    std::cout << "[ figures  ] " << GetParam().name << ": restored " << restored << "/"
              << all.size() << ", largest error " << largest << " px, saved " << savedCount()
              << "/5, snapshot " << windowsIn(snapshot.out) << "\n";
    const std::string status = kelvane_.command({QStringLiteral("status")}).out;
    EXPECT_EQ(status.find("stayed where"), std::string::npos) << status;
    EXPECT_EQ(kelvane_.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, EveryDesktop,
                         ::testing::Values(RealDesktopKind{"openbox", "openbox", "openbox"},
                                           RealDesktopKind{"fluxbox", "fluxbox", "fluxbox"},
                                           RealDesktopKind{"fvwm3", "fvwm3", "fvwm3"},
                                           RealDesktopKind{"i3_floating", "i3", "i3-wm",
                                                           test::i3Floating}),
                         test::nameOf);

class StackingDesktop : public RealDesktop {};

TEST_P(StackingDesktop, AWindowMaximisedVerticallyComesBackMaximisedSo) {
    keepSomethingOnTheLeft();
    TestWindowSpec spec;
    spec.windowClass = "Tall";
    spec.x = 1500;
    spec.y = 200;
    const TestClient client = session().spawn(spec);
    ASSERT_EQ(client.windows.size(), 1u);
    const xcb_window_t w = client.windows[0];
    const std::string id = std::to_string(w);
    ASSERT_EQ(session().run({"wmctrl", "-i", "-r", id, "-b", "add,maximized_vert"}), 0);
    ASSERT_TRUE(X11TestSession::waitFor([&] { return session().hasState(w, "MAXIMIZED_VERT"); }));
    QTest::qWait(300);
    const std::vector<int> tall = frame(w);
    ASSERT_GE(tall[0], 1280);
    ASSERT_LT(tall[2], 1000) << "maximised vertically only";

    startKelvane();
    ASSERT_TRUE(QTest::qWaitFor([&] { return savedOnBoth("Tall").has_value(); }, 15000));
    EXPECT_EQ(savedOnBoth("Tall")->maximized, Maximized::vertically);

    // As a window manager does when the monitor goes: released, and gathered on the left.
    ASSERT_EQ(
        session().run({"wmctrl", "-i", "-r", id, "-b", "remove,maximized_vert,maximized_horz"}), 0);
    ASSERT_TRUE(X11TestSession::waitFor([&] { return !session().hasState(w, "MAXIMIZED_VERT"); }));
    takeTheRightMonitorAway({w});
    bringTheRightMonitorBack();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return session().hasState(w, "MAXIMIZED_VERT") && placedAt(w, tall); }, 20000))
        << "back at " << ::testing::PrintToString(frame(w)) << ", was "
        << ::testing::PrintToString(tall);
    EXPECT_EQ(kelvane_.state(), QProcess::Running);
}

// As a window manager that gathers the windows of a monitor that went on the desktop in view:
// the window goes back to its own desktop, and to its place there, when the monitor is back.
TEST_P(StackingDesktop, AWindowMovedToAnotherDesktopWhileItsMonitorWasAwayGoesBack) {
    const auto desktopOf = [&](xcb_window_t w) {
        return session().cardinals(w, "_NET_WM_DESKTOP");
    };
    ASSERT_TRUE(session().switchToDesktop(1));
    keepSomethingOnTheLeft();
    TestWindowSpec spec;
    spec.windowClass = "Away";
    spec.x = 1500;
    spec.y = 200;
    const TestClient client = session().spawn(spec);
    ASSERT_EQ(client.windows.size(), 1u);
    const xcb_window_t w = client.windows[0];
    ASSERT_TRUE(X11TestSession::waitFor([&] { return frame(w)[0] >= 1280; }));
    ASSERT_EQ(desktopOf(w), std::vector<std::uint32_t>{1});
    const std::vector<int> place = frame(w);

    startKelvane();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto saved = savedOnBoth("Away");
            return saved && saved->desktop == 1u;
        },
        15000));

    takeTheRightMonitorAway({w});
    session().sendToDesktop(w, 0);
    ASSERT_TRUE(session().switchToDesktop(0));
    ASSERT_TRUE(
        X11TestSession::waitFor([&] { return desktopOf(w) == std::vector<std::uint32_t>{0}; }));
    bringTheRightMonitorBack();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return desktopOf(w) == std::vector<std::uint32_t>{1} && placedAt(w, place); }, 20000))
        << "on desktop " << ::testing::PrintToString(desktopOf(w)) << " at "
        << ::testing::PrintToString(frame(w)) << ", was " << ::testing::PrintToString(place);
    const std::string status = kelvane_.command({QStringLiteral("status")}).out;
    EXPECT_EQ(status.find("stayed where"), std::string::npos) << status;
    EXPECT_EQ(kelvane_.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, StackingDesktop,
                         ::testing::Values(RealDesktopKind{"openbox", "openbox", "openbox"},
                                           RealDesktopKind{"fluxbox", "fluxbox", "fluxbox"},
                                           RealDesktopKind{"fvwm3", "fvwm3", "fvwm3"}),
                         test::nameOf);

class TilingDesktop : public RealDesktop {};

// i3 puts a tiled window where its tree says; a move request does nothing to it. Kelvane asks
// once at the restore and once at its verification pass, and says that they stayed. The window on
// the left shares its workspace with them then. i3 4.24 names a tile that spans its workspace
// maximised: that window was saved maximised, no longer is, and stayed away too. An older i3 names
// no tile maximised, and that window, at its saved origin, is in place.
TEST_P(TilingDesktop, TiledWindowsAreAskedABoundedNumberOfTimes) {
    if (!test::requireTool("i3-msg", "i3-wm")) {
        return;
    }
    keepSomethingOnTheLeft();
    const std::vector<TestClient> clients = {session().spawnXterm("TiledA", "a"),
                                             session().spawnXterm("TiledB", "b")};
    std::vector<xcb_window_t> right;
    for (const TestClient& client : clients) {
        ASSERT_EQ(client.windows.size(), 1u);
        right.push_back(client.windows[0]);
    }
    const auto toOutput = [&](const char* output) {
        for (const char* name : {"TiledA", "TiledB"}) {
            moveToOutput(name, output);
        }
    };
    moveToOutput("LeftApp", "left");
    toOutput("right");
    ASSERT_TRUE(X11TestSession::waitFor([&] {
        return frame(right[0])[0] >= 1280 && frame(right[1])[0] >= 1280 &&
               frame(left_.windows[0])[0] < 1280;
    }));
    session().activate(left_.windows[0]);
    ASSERT_TRUE(session().countMoveRequests());

    startKelvane();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return savedOnBoth("TiledA").has_value() && savedOnBoth("TiledB").has_value() &&
                   savedOnBoth("LeftApp").has_value();
        },
        15000));
    const bool leftSavedMaximised = savedOnBoth("LeftApp")->maximized == Maximized::both;
    ASSERT_EQ(session().run({"xrandr", "--delmonitor", "right"}), 0);
    toOutput("left");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto all = layouts();
            return std::any_of(all.begin(), all.end(),
                               [](const Layout& l) { return l.displays.size() == 1; });
        },
        30000));
    const std::vector<xcb_window_t> asked = {right[0], right[1], left_.windows[0]};
    const auto requests = [&] {
        int sum = 0;
        for (const xcb_window_t w : asked) {
            sum += session().moveRequestsTo(w);
        }
        return sum;
    };
    const int before = requests();
    bringTheRightMonitorBack();
    // Past the settling, the restore, its verification pass and a few saves.
    QTest::qWait(16000);
    for (const xcb_window_t w : asked) {
        EXPECT_LE(session().moveRequestsTo(w), 2) << "a restore and its verification pass";
    }
    for (const xcb_window_t w : right) {
        EXPECT_LT(frame(w)[0], 1280) << "left where i3 tiles it";
    }
    if (leftSavedMaximised) {
        EXPECT_FALSE(session().hasState(left_.windows[0], "MAXIMIZED_VERT"))
            << "a third of its workspace beside the two";
    }
    const int during = requests();
    QTest::qWait(7000);
    EXPECT_EQ(requests(), during) << "nothing more once verified";
    std::cout << "[ figures  ] " << GetParam().name << ": move requests " << during - before
              << " for 2 tiled windows and the one beside them\n";
    const std::string status = kelvane_.command({QStringLiteral("status")}).out;
    const std::string stayed =
        "windows that stayed where they were: " + std::to_string(leftSavedMaximised ? 3 : 2);
    EXPECT_NE(status.find(stayed), std::string::npos) << status;
    EXPECT_EQ(kelvane_.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, TilingDesktop,
                         ::testing::Values(RealDesktopKind{"i3_tiled", "i3", "i3-wm",
                                                           test::i3Tiled}),
                         test::nameOf);

} // namespace
} // namespace kelvane
