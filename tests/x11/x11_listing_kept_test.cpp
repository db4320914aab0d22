// The listing stands between calls while no event says that anything it read changed: idle, it
// costs a round trip at most, and every kind of change a user or a pager makes reaches the next
// listing all the same.
#include "kelvane/x11/x11_window_system.hpp"

#include "printers.hpp"
#include "x11_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kelvane::test {
namespace {

class X11ListingKeptTest : public X11Fixture {};

// Compares by X window id, not by listing id, and gives null for a window that is not listed. The
// pointer leads into the vector passed in, so it is good only as long as that vector lives.
const LiveWindow* find(const std::vector<LiveWindow>& windows, xcb_window_t window) {
    const auto it = std::find_if(windows.begin(), windows.end(), [&](const LiveWindow& w) {
        return w.windowNumber == static_cast<WindowNumber>(window);
    });
    return it == windows.end() ? nullptr : &*it;
}

TEST_F(X11ListingKeptTest, AnIdleListingCostsARoundTripAtMostAndEveryChangeReachesTheNext) {
    X11WindowSystem::Options options;
    options.displayName = session().displayName();
    X11WindowSystem system(options);
    TestWindowSpec spec;
    spec.title = "first";
    const xcb_window_t a = spawn(spec).windows.at(0);
    spec.title = "second";
    spec.x = 600;
    const xcb_window_t b = spawn(spec).windows.at(0);
    session().sync();

    // The first listing has to read everything; the calls after it are measured against it.
    const std::vector<LiveWindow> first = system.windows();
    ASSERT_TRUE(find(first, a) && find(first, b));
    EXPECT_EQ(system.windows(), first);
    EXPECT_LE(system.lastCost().requests, 1u) << "nothing changed: nothing read again";
    system.displays();
    EXPECT_EQ(system.windows(), first);
    // windows() takes no new request here because displays() has just been to the server.
    EXPECT_EQ(system.lastCost(), X11WindowSystem::Cost{})
        << "right after a display read, not even a round trip";

    // Declared outside the table because two steps share it by reference: "opened" fills it and
    // "closed" stops the same client.
    TestClient opened;
    struct Step {
        const char* name;
        std::function<void()> change;
        std::function<bool(const std::vector<LiveWindow>&)> seen;
    };
    // The steps run in order and build on one another. Window b is minimised, shown again and sent
    // to desktop 1, so switching there hides a and brings b back. A step put in between has to
    // leave that state as the next one expects it.
    const Step steps[] = {
        {"moved", [&] { session().placeFrame(a, 700, 300); },
         [&](const auto& w) { return find(w, a) && find(w, a)->frame.origin.x == 700; }},
        {"resized", [&] { session().resizeClient(a, 520, 330); },
         [&](const auto& w) { return find(w, a) && find(w, a)->frame.size.width > 500; }},
        {"renamed", [&] { session().setTextProperty(a, "_NET_WM_NAME", "UTF8_STRING", "renamed"); },
         [&](const auto& w) { return find(w, a) && find(w, a)->title == "renamed"; }},
        {"minimised", [&] { session().iconify(b); },
         [&](const auto& w) { return find(w, a) && !find(w, b); }},
        {"shown again", [&] { session().activate(b); },
         [&](const auto& w) { return find(w, b) != nullptr; }},
        {"sent to another desktop", [&] { session().sendToDesktop(b, 1); },
         [&](const auto& w) { return find(w, a) && !find(w, b); }},
        {"that desktop shown", [&] { session().switchToDesktop(1); },
         [&](const auto& w) { return !find(w, a) && find(w, b); }},
        {"opened",
         [&] {
             TestWindowSpec more;
             more.title = "opened";
             opened = session().spawn(more);
         },
         [&](const auto& w) { return !opened.windows.empty() && find(w, opened.windows[0]); }},
        {"closed", [&] { session().stop(opened); },
         [&](const auto& w) {
             // Looks for the title, so the answer does not hang on what stop() leaves in opened.
             return std::none_of(w.begin(), w.end(),
                                 [](const LiveWindow& l) { return l.title == "opened"; });
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // The same system object is asked again until the change shows, so a listing wrongly kept
        // would run into the timeout.
        EXPECT_TRUE(X11TestSession::waitFor([&] { return step.seen(system.windows()); }))
            << step.name;
    }
    // Undoes the switch made by the "that desktop shown" step.
    session().switchToDesktop(0);
}

} // namespace
} // namespace kelvane::test
