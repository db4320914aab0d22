// The built program on real desktops under openbox, fluxbox and fvwm3, with real programs that
// name no process (xcalc, a Tk window), a maximised window, a relaunched client and a window that
// asks to be left out of the taskbar.
#include "real_desktop.hpp"

namespace kelvane {
namespace {

using test::RealDesktop;
using test::TestClient;
using test::TestWindowSpec;
using test::X11TestSession;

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
    ASSERT_TRUE(session().switchToDesktop(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return placedAt(t, tkFrame); }, 10000))
        << "the Tk window is placed as soon as its desktop is shown";
    ASSERT_TRUE(session().switchToDesktop(0));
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

INSTANTIATE_TEST_SUITE_P(StackingWindowManagers, RealDesktop,
                         ::testing::Values(test::RealDesktopKind{"openbox", "openbox", "openbox"},
                                           test::RealDesktopKind{"fluxbox", "fluxbox", "fluxbox"},
                                           test::RealDesktopKind{"fvwm3", "fvwm3", "fvwm3"}),
                         test::nameOf);

} // namespace
} // namespace kelvane
