// The built program keeps its listing between events, so each kind of change the user makes
// must still reach the saved layout: moved, resized, renamed, shown from minimised, opened,
// closed and brought into sight by a desktop switch, under openbox, fluxbox and fvwm3.
#include "real_desktop.hpp"

#include <functional>

namespace kelvane {
namespace {

using test::RealDesktop;
using test::TestClient;
using test::TestWindowSpec;
using test::X11TestSession;

TEST_P(RealDesktop, EveryChangeToTheWindowsIsSaved) {
    const auto spawn = [&](const char* windowClass, int x, int y, auto&& adjust) {
        TestWindowSpec spec;
        spec.windowClass = windowClass;
        spec.title = windowClass;
        spec.x = x;
        spec.y = y;
        adjust(spec);
        return session().spawn(spec);
    };
    const auto plain = [](TestWindowSpec&) {};
    const TestClient moved = spawn("MovedApp", 100, 150, plain);
    const TestClient resized = spawn("ResizedApp", 300, 400, plain);
    const TestClient minimised = spawn("MinimisedApp", 500, 200, plain);
    const TestClient elsewhere = spawn("ElsewhereApp", 200, 300, plain);
    for (const TestClient* client : {&moved, &resized, &minimised, &elsewhere}) {
        ASSERT_EQ(client->windows.size(), 1u);
    }
    const xcb_window_t a = moved.windows[0];
    const xcb_window_t b = resized.windows[0];
    // Out of sight before the program starts, as a pager puts them.
    session().iconify(minimised.windows[0]);
    session().sendToDesktop(elsewhere.windows[0], 1);
    ASSERT_TRUE(X11TestSession::waitFor([&] {
        return session().hasState(minimised.windows[0], "HIDDEN") &&
               session().cardinals(elsewhere.windows[0], "_NET_WM_DESKTOP") ==
                   std::vector<std::uint32_t>{1};
    }));

    startKelvane();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return savedOnBoth("MovedApp").has_value() && savedOnBoth("ResizedApp"); }, 15000));
    ASSERT_FALSE(savedOnBoth("MinimisedApp")) << "minimised windows are not listed";
    ASSERT_FALSE(savedOnBoth("ElsewhereApp")) << "nor are windows on a desktop out of sight";
    const std::string firstTitle = savedOnBoth("MovedApp")->titleHash;

    // Whether the saved frame is the one the window has now.
    const auto savedWhereItIs = [&](const char* bundleID, xcb_window_t window) {
        const auto saved = savedOnBoth(bundleID);
        const std::vector<int> now = frame(window);
        if (!saved || now.size() != 4) {
            return false;
        }
        const Rect& f = saved->frame;
        return std::abs(f.origin.x - now[0]) <= 1 && std::abs(f.origin.y - now[1]) <= 1 &&
               std::abs(f.size.width - now[2]) <= 1 && std::abs(f.size.height - now[3]) <= 1;
    };
    TestClient opened;
    struct Step {
        const char* name;
        std::function<void()> change;
        std::function<bool()> saved;
    };
    const Step steps[] = {
        {"moved", [&] { session().placeFrame(a, 1500, 200); },
         [&] { return frame(a)[0] == 1500 && savedWhereItIs("MovedApp", a); }},
        {"resized", [&] { session().resizeClient(b, 520, 330); },
         [&] { return frame(b)[2] > 500 && savedWhereItIs("ResizedApp", b); }},
        {"renamed",
         [&] { session().setTextProperty(a, "_NET_WM_NAME", "UTF8_STRING", "renamed window"); },
         [&] {
             const auto saved = savedOnBoth("MovedApp");
             return saved && !saved->titleHash.empty() && saved->titleHash != firstTitle;
         }},
        {"shown from minimised", [&] { session().activate(minimised.windows[0]); },
         [&] { return savedOnBoth("MinimisedApp").has_value(); }},
        {"opened", [&] { opened = spawn("OpenedApp", 1600, 500, plain); },
         [&] { return savedOnBoth("OpenedApp").has_value(); }},
        {"closed", [&] { session().stop(opened); },
         [&] { return !savedOnBoth("OpenedApp").has_value(); }},
        {"brought into sight by a desktop switch",
         [&] { EXPECT_TRUE(session().switchToDesktop(1)); },
         [&] { return savedOnBoth("ElsewhereApp").has_value(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // The periodic save comes every five seconds; three of them at most, on a busy machine.
        EXPECT_TRUE(QTest::qWaitFor(step.saved, 15000)) << step.name << " is saved";
    }
    EXPECT_EQ(kelvane_.state(), QProcess::Running);
}

} // namespace
} // namespace kelvane
