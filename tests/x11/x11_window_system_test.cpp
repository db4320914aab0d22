/*
 * Runs the window system against a real X server and window manager, and compares its answers with
 * what the session reads directly from that server. Tests open clients first, then list windows,
 * map owners, move frames or read displays. Listing and moving belong together: move() takes an id
 * from the latest windows() call, so a test must list before it moves. Changes go through the
 * window manager and arrive late, so the tests wait for the result, or sleep briefly where nothing
 * is meant to happen.
 */
#include "kelvane/x11/x11_window_system.hpp"

#include "display_uuid.hpp"
#include "printers.hpp"
#include "window_system_on.hpp"
#include "x11_fixture.hpp"

#include <xcb/randr.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <thread>

namespace kelvane::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// Gives the first window with that title, or null. The pointer leads into the vector, so a call on
// a temporary listing may be used only within the same expression, as several tests do.
const LiveWindow* withTitle(const std::vector<LiveWindow>& windows, const std::string& title) {
    const auto it = std::find_if(windows.begin(), windows.end(),
                                 [&](const LiveWindow& w) { return w.title == title; });
    return it == windows.end() ? nullptr : &*it;
}

std::vector<std::string> titles(const std::vector<LiveWindow>& windows) {
    std::vector<std::string> out;
    for (const LiveWindow& w : windows) {
        out.push_back(w.title);
    }
    return out;
}

// Takes x, y, width and height in that order; f must hold at least these four.
Rect frameRect(const std::vector<int>& f) {
    return Rect(f[0], f[1], f[2], f[3]);
}

class X11WindowListTest : public X11Fixture {};

// Opens one window for each reason to be left out, then several that must be listed, and compares
// the whole set of titles, so that a window too many fails as well as one too few.
TEST_F(X11WindowListTest, ListsOrdinaryWindowsOfOtherProcessesOnTheCurrentDesktop) {
    TestWindowSpec plain;
    plain.title = "plain";
    plain.windowClass = "Plain";
    const TestClient shown = spawn(plain);

    struct Hidden {
        const char* title;
        void (*apply)(TestWindowSpec&);
    };
    // Each row changes one thing about an otherwise ordinary window, so a row that turns up in the
    // listing points to the rule that failed. The title names the reason.
    const Hidden hidden[] = {
        {"minimised", [](TestWindowSpec& s) { s.iconic = true; }},
        {"full screen", [](TestWindowSpec& s) { s.states = {"fullscreen"}; }},
        {"dialog", [](TestWindowSpec& s) { s.type = "dialog"; }},
        {"utility", [](TestWindowSpec& s) { s.type = "utility"; }},
        {"other desktop", [](TestWindowSpec& s) { s.desktop = 2; }},
        {"no application id", [](TestWindowSpec& s) { s.noClass = true; }},
        {"left out of the taskbar", [](TestWindowSpec& s) { s.states = {"skip_taskbar"}; }},
        {"left out of the taskbar, untyped",
         [](TestWindowSpec& s) {
             // A window without a type is otherwise listed, as "untyped" below shows, so here the
             // taskbar state alone has to keep it out.
             s.type = "none";
             s.states = {"skip_taskbar", "skip_pager"};
         }},
    };
    for (const Hidden& h : hidden) {
        TestWindowSpec spec;
        spec.title = h.title;
        h.apply(spec);
        // A window that never opened would be missing from the listing too, and its row would pass
        // for nothing.
        ASSERT_FALSE(spawn(spec).windows.empty()) << h.title;
    }
    TestWindowSpec untyped;
    untyped.title = "untyped";
    untyped.type = "none";
    spawn(untyped);
    TestWindowSpec sticky;
    sticky.title = "sticky";
    // This value stands for all desktops in _NET_WM_DESKTOP.
    sticky.desktop = 0xFFFFFFFF;
    spawn(sticky);
    TestWindowSpec gtk;
    gtk.title = "gtk";
    gtk.gtkID = "org.example.Gtk";
    // Both ids are set to show which one wins: the listing must give org.example.Gtk.
    gtk.kdeFile = "org.example.kde";
    spawn(gtk);
    TestWindowSpec kde;
    kde.title = "kde";
    kde.kdeFile = "org.example.kde";
    spawn(kde);
    // A window that only claims to be ours is listed; one that is ours is not.
    TestWindowSpec claims;
    claims.title = "claims our pid";
    // The window states the pid of this test, but the server knows the process that really opened
    // it. Going by the claim would leave the window out as our own.
    claims.pid = getpid();
    const TestClient claimer = spawn(claims);
    // This one does belong to the test process and must be missing from the titles below.
    ASSERT_TRUE(session().createOwnWindow("OwnWindow", "own process"));
    const TestClient xterm = spawnXterm("KelvaneXterm", "a real terminal");
    ASSERT_FALSE(xterm.windows.empty());

    X11WindowSystem system(on(session()));
    const auto windows = system.windows();

    EXPECT_THAT(titles(windows),
                UnorderedElementsAreArray({"plain", "untyped", "sticky", "gtk", "kde",
                                           "claims our pid", "a real terminal"}));
    EXPECT_EQ(withTitle(windows, "claims our pid")->pid, claimer.pid);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // Listing ids are the position plus one, without gaps for the windows that were left out.
        EXPECT_EQ(windows[i].id, static_cast<std::int64_t>(i) + 1);
    }
    // The window manager's list order is the listing order.
    std::vector<std::int64_t> order;
    const auto list = session().clientList();
    for (const LiveWindow& w : windows) {
        // Turns each listed window into its place in the window manager's list. The places have
        // gaps, because hidden windows are in that list too, but they must rise.
        order.push_back(std::find(list.begin(), list.end(), *w.windowNumber) - list.begin());
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));

    const LiveWindow* p = withTitle(windows, "plain");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->bundleID, "Plain");
    EXPECT_EQ(p->pid, shown.pid);
    EXPECT_EQ(p->windowNumber, shown.windows[0]);
    EXPECT_EQ(p->frame, frameRect(*session().frameOf(shown.windows[0])));
    // The client area is 400 wide, so anything above that is the border added by the window
    // manager.
    EXPECT_GT(p->frame.size.width, 400) << "the frame includes the decorations";

    EXPECT_EQ(withTitle(windows, "gtk")->bundleID, "org.example.Gtk");
    EXPECT_EQ(withTitle(windows, "kde")->bundleID, "org.example.kde");
    EXPECT_EQ(withTitle(windows, "untyped")->bundleID, "KelvaneTest");
    const LiveWindow* term = withTitle(windows, "a real terminal");
    EXPECT_EQ(term->bundleID, "KelvaneXterm");
    EXPECT_EQ(term->pid, xterm.pid);
    EXPECT_EQ(term->frame, frameRect(*session().frameOf(xterm.windows[0])));
}

TEST_F(X11WindowListTest, FollowsDesktopSwitchesAndMinimising) {
    TestWindowSpec first;
    first.title = "first desktop";
    const TestClient a = spawn(first);
    TestWindowSpec third;
    third.title = "third desktop";
    // Desktops count from 0, so 2 is the third.
    third.desktop = 2;
    spawn(third);
    TestWindowSpec everywhere;
    everywhere.title = "everywhere";
    everywhere.desktop = 0xFFFFFFFF;
    spawn(everywhere);
    X11WindowSystem system(on(session()));
    EXPECT_THAT(titles(system.windows()),
                UnorderedElementsAreArray({"first desktop", "everywhere"}));

    session().switchToDesktop(2);
    // The switch is only a request to the window manager. Listing before the root property says 2
    // could still show the old desktop.
    ASSERT_TRUE(X11TestSession::waitFor([&] {
        return session().cardinals(session().root(), "_NET_CURRENT_DESKTOP") ==
               std::vector<std::uint32_t>{2};
    }));
    EXPECT_THAT(titles(system.windows()),
                UnorderedElementsAreArray({"third desktop", "everywhere"}));

    session().switchToDesktop(0);
    // Here the listing itself is polled, so the window is known to be back before it gets
    // minimised.
    ASSERT_TRUE(X11TestSession::waitFor(
        [&] { return withTitle(system.windows(), "first desktop") != nullptr; }));
    session().iconify(a.windows[0]);
    const xcb_atom_t hidden = session().atom("_NET_WM_STATE_HIDDEN");
    // Waits for the window manager to mark the window hidden, since a listing taken earlier could
    // rightly still include it.
    ASSERT_TRUE(X11TestSession::waitFor([&] {
        const auto states = session().cardinals(a.windows[0], "_NET_WM_STATE");
        return std::find(states.begin(), states.end(), hidden) != states.end();
    }));
    EXPECT_THAT(titles(system.windows()), ElementsAre("everywhere"));
}

class X11OwnersTest : public X11Fixture {};

// One spec is reused and changed from client to client, so each setting has to be put back before
// the next one. The six clients are ordinary, minimised, on desktop 3, a dialog, claiming pid
// 4242, and minimised without a pid.
TEST_F(X11OwnersTest, MapsEveryClientOnEveryDesktopHiddenOnesIncludedToItsPid) {
    std::vector<TestClient> clients;
    TestWindowSpec spec;
    clients.push_back(spawn(spec));
    spec.iconic = true;
    clients.push_back(spawn(spec));
    spec.iconic = false;
    spec.desktop = 3;
    clients.push_back(spawn(spec));
    spec.desktop.reset();
    spec.type = "dialog";
    clients.push_back(spawn(spec));
    spec.type = "normal";
    // The server knows better than what a client says, or leaves unsaid, of itself.
    spec.pid = 4242;
    clients.push_back(spawn(spec));
    spec.pid.reset();
    spec.noPid = true;
    // Minimised as well, which keeps this client out of the count of visible windows at the end.
    spec.iconic = true;
    clients.push_back(spawn(spec));
    const auto own = session().createOwnWindow("OwnWindow", "own");
    ASSERT_TRUE(own);

    X11WindowSystem system(on(session()));
    const OwnerMap owners = system.windowOwners();

    for (const TestClient& c : clients) {
        ASSERT_EQ(c.windows.size(), 1u);
        ASSERT_EQ(owners.count(c.windows[0]), 1u);
        // The pid of the real process is expected for each client, also for the one that claims
        // 4242 and the one that says nothing.
        EXPECT_EQ(owners.at(c.windows[0]), c.pid);
    }
    EXPECT_EQ(owners.at(*own), getpid());
    // One entry for each client plus the test's own window, which the owner map includes although
    // the listing does not.
    EXPECT_EQ(owners.size(), clients.size() + 1);
    // windows() lists those of them that are visible, ordinary and not ours.
    EXPECT_EQ(system.windows().size(), 2u) << "the plain one and the one claiming 4242";
}

// Clients over TCP, as from another machine: the server cannot name their process.
class X11RemoteClientTest : public X11Fixture {
protected:
    X11TestSession::Options options() const override {
        X11TestSession::Options o;
        o.listenTCP = true;
        return o;
    }
};

// Opens one client that claims a pid and one that does not. With no help from the server, the
// claim is used as it is, and the window without one gets a negative number that stays the same
// until the window is gone.
TEST_F(X11RemoteClientTest, AWindowNoOneNamesStandsForItsOwnProcessWhileItLives) {
    TestWindowSpec claims;
    claims.overTCP = true;
    claims.title = "claims";
    claims.pid = 4242;
    const TestClient claiming = spawn(claims);
    TestWindowSpec spec;
    spec.overTCP = true;
    spec.noPid = true;
    spec.title = "nameless";
    TestClient first = spawn(spec);
    ASSERT_EQ(first.windows.size(), 1u);
    ASSERT_EQ(claiming.windows.size(), 1u);

    X11WindowSystem system(on(session()));
    const auto windows = system.windows();
    const LiveWindow* nameless = withTitle(windows, "nameless");
    ASSERT_NE(nameless, nullptr);
    EXPECT_LT(nameless->pid, 0) << "no real process has that number";
    EXPECT_EQ(withTitle(windows, "claims")->pid, 4242) << "what the window says, as nothing else";
    // Copied out, because the number is compared after newer listings have been taken.
    const ProcessID standIn = nameless->pid;
    session().sync();
    EXPECT_EQ(withTitle(system.windows(), "nameless")->pid, standIn) << "stable while it lives";
    const OwnerMap owners = system.windowOwners();
    EXPECT_EQ(owners.at(first.windows[0]), standIn);

    // Gone, and started again: whatever id it gets, it is another window.
    const xcb_window_t oldWindow = first.windows[0];
    session().stop(first);
    const TestClient second = spawn(spec);
    ASSERT_EQ(second.windows.size(), 1u);
    // Whether the server gives out the same window id again is not up to the test, so it is only
    // recorded. The checks below have to hold in both cases.
    RecordProperty("windowIDReused", second.windows[0] == oldWindow ? "yes" : "no");
    const auto again = system.windows();
    ASSERT_NE(withTitle(again, "nameless"), nullptr);
    EXPECT_LT(withTitle(again, "nameless")->pid, 0);
    // Even under the same window id the new client must get another number, or it would be taken
    // for the one that ended.
    EXPECT_NE(withTitle(again, "nameless")->pid, standIn);
    // The old pair of window and number must be gone from the map as well, whether or not the
    // window id is in use again.
    EXPECT_FALSE(ownedBy(system.windowOwners(), oldWindow, standIn));
}

class X11MoveTest : public X11Fixture {};

// First moves both windows to the frames they already have, then sends one of them through a row
// of targets. The two windows differ in kind: a plain client and a terminal, which resizes in
// character cells.
TEST_F(X11MoveTest, OuterFrameLandsExactlyOnTheTargetAndARoundTripChangesNothing) {
    TestWindowSpec spec;
    spec.title = "mover";
    const TestClient client = spawn(spec);
    const TestClient xterm = spawnXterm("KelvaneXterm", "terminal");
    X11WindowSystem system(on(session()));

    // Reading a frame and moving the window to it changes nothing, for both kinds of window.
    auto windows = system.windows();
    ASSERT_EQ(windows.size(), 2u);
    for (const LiveWindow& w : windows) {
        system.move(w.id, w.frame);
    }
    session().sync();
    // There is no change to wait for when nothing should change, so a short pause gives a wrong
    // move the time to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(system.windows(), windows);

    // Points into windows, which is kept for the whole test. Later listings are separate vectors,
    // and the id stays valid because the same two windows remain listed in the same order.
    const LiveWindow* mover = withTitle(windows, "mover");
    // Covers the corner of the screen, odd sizes, a place partly off the screen to the left and
    // top, and fractions.
    const Rect targets[] = {Rect(0, 0, 640, 480), Rect(1000, 300, 801, 599),
                            Rect(2000, 900, 500, 500), Rect(-50, -30, 300, 200),
                            Rect(10.4, 20.6, 700.2, 500.5)};
    for (const Rect& target : targets) {
        system.move(mover->id, target);
        // Each value is rounded on its own: 10.4, 20.6, 700.2 and 500.5 become 10, 21, 700 and
        // 501.
        const Rect expected(std::round(target.origin.x), std::round(target.origin.y),
                            std::round(target.size.width), std::round(target.size.height));
        // The window manager resizes its frame and then the client: wait for both.
        X11TestSession::waitFor(
            [&] {
                // The server's frame and the listing have to agree at the same moment, since
                // either can be ahead of the other.
                return frameRect(*session().frameOf(client.windows[0])) == expected &&
                       withTitle(system.windows(), "mover")->frame == expected;
            },
            std::chrono::seconds(3));
        // The result of the wait is not used. If it timed out, these comparisons fail and show the
        // rectangles.
        EXPECT_EQ(frameRect(*session().frameOf(client.windows[0])), expected);
        EXPECT_EQ(withTitle(system.windows(), "mover")->frame, expected);
    }
}

TEST_F(X11MoveTest, AMaximisedWindowMovesToo) {
    TestWindowSpec spec;
    spec.title = "maximised";
    spec.states = {"maximized_vert", "maximized_horz"};
    const TestClient client = spawn(spec);
    const xcb_atom_t vertical = session().atom("_NET_WM_STATE_MAXIMIZED_VERT");
    // Reads the state from the server each time it is called, so it serves for waiting here and
    // for the check after the first move.
    const auto maximised = [&] {
        const auto states = session().cardinals(client.windows[0], "_NET_WM_STATE");
        return std::find(states.begin(), states.end(), vertical) != states.end();
    };
    ASSERT_TRUE(X11TestSession::waitFor(maximised));
    X11WindowSystem system(on(session()));
    const auto windows = system.windows();
    ASSERT_EQ(windows.size(), 1u);
    // Maximised, the window covers the whole 2560x1440 screen.
    EXPECT_EQ(windows[0].frame, Rect(0, 0, 2560, 1440));

    // The only window listed has id 1. Its target is its own frame, so the move must not take the
    // maximised state away.
    system.move(1, windows[0].frame);
    session().sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(maximised()) << "moving it where it is changes nothing";
    EXPECT_EQ(system.windows(), windows);

    const Rect target(300, 200, 800, 600);
    system.move(1, target);
    // A window manager may hold a maximised window in place, so reaching a smaller frame shows
    // that move() got past that state.
    EXPECT_TRUE(X11TestSession::waitFor([&] { return system.windows().at(0).frame == target; }));
    EXPECT_EQ(frameRect(*session().frameOf(client.windows[0])), target);
}

TEST_F(X11MoveTest, MovesActOnTheIdsOfTheLatestListingOnly) {
    TestWindowSpec spec;
    spec.title = "one";
    const TestClient one = spawn(spec);
    X11WindowSystem system(on(session()));
    // The frame before any move; all four calls with bad ids must leave it as it is.
    const Rect start = frameRect(*session().frameOf(one.windows[0]));

    system.move(1, Rect(500, 500, 400, 400)); // nothing listed yet
    // Ids start at 1, so 0 is never valid.
    system.move(0, Rect(500, 500, 400, 400));
    system.windows();
    system.move(2, Rect(500, 500, 400, 400)); // beyond the listing
    system.move(-1, Rect(500, 500, 400, 400));
    session().sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(frameRect(*session().frameOf(one.windows[0])), start);
    // Covers the last call, the one with -1: an unknown id is dropped before anything is sent.
    EXPECT_EQ(system.lastCost().requests, 0u);

    // The listing taken above still stands, so its id 1 works after the refused calls.
    system.move(1, Rect(600, 400, 500, 300));
    EXPECT_TRUE(X11TestSession::waitFor(
        [&] { return frameRect(*session().frameOf(one.windows[0])) == Rect(600, 400, 500, 300); }));
}

class X11DisplaysTest : public X11Fixture {};

// Keyed by uuid, so two results compare equal whatever the order of the monitors. Two monitors
// with the same uuid would fall into one entry, which the size checks would show.
std::map<std::string, Rect> byUUID(const std::vector<DisplayInfo>& displays) {
    std::map<std::string, Rect> out;
    for (const DisplayInfo& d : displays) {
        out[d.uuid] = d.frame;
    }
    return out;
}

TEST_F(X11DisplaysTest, MonitorsAddedAndRemovedShowUpWithStableUUIDs) {
    X11WindowSystem system(on(session()));
    const auto single = system.displays();
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].frame, Rect(0, 0, 2560, 1440));
    EXPECT_THAT(
        single[0].uuid,
        ::testing::MatchesRegex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"));

    // The geometry gives pixels and millimetres for each side, then the position. This monitor
    // takes over the output named screen.
    ASSERT_EQ(session().run({"xrandr", "--setmonitor", "left", "1280/340x1440/190+0+0", "screen"}),
              0);
    // "none" makes a monitor without an output, so this one has no EDID to be known by.
    ASSERT_EQ(
        session().run({"xrandr", "--setmonitor", "right", "1280/340x1000/190+1280+0", "none"}), 0);
    const auto two = byUUID(system.displays());
    ASSERT_EQ(two.size(), 2u);
    std::vector<Rect> frames;
    for (const auto& [uuid, frame] : two) {
        frames.push_back(frame);
    }
    EXPECT_THAT(frames,
                UnorderedElementsAreArray({Rect(0, 0, 1280, 1440), Rect(1280, 0, 1280, 1000)}));
    EXPECT_EQ(byUUID(system.displays()), two) << "the same monitors keep their uuids";

    ASSERT_EQ(session().run({"xrandr", "--delmonitor", "right"}), 0);
    const auto one = byUUID(system.displays());
    ASSERT_EQ(one.size(), 1u);
    // The monitor that stayed must have one of the two uuids seen before, not a new one.
    EXPECT_EQ(two.count(one.begin()->first), 1u);

    ASSERT_EQ(
        session().run({"xrandr", "--setmonitor", "right", "1280/340x1000/190+1280+0", "none"}), 0);
    EXPECT_EQ(byUUID(system.displays()), two) << "a monitor that comes back has its old uuid";
    // Takes both monitors away again, so the session is back to its single one.
    session().run({"xrandr", "--delmonitor", "right"});
    session().run({"xrandr", "--delmonitor", "left"});
}

// An EDID on the output, written as a driver would, that a monitor then carries wherever it goes.
void setEDID(X11TestSession& session, const std::vector<std::uint8_t>& edid) {
    xcb_connection_t* c = session.connection();
    xcb_randr_get_screen_resources_current_reply_t* resources =
        xcb_randr_get_screen_resources_current_reply(
            c, xcb_randr_get_screen_resources_current(c, session.root()), nullptr);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(resources, nullptr);
    ASSERT_GE(xcb_randr_get_screen_resources_current_outputs_length(resources), 1);
    // The list of outputs lies inside the reply, so the id is copied out before the reply is
    // freed.
    const xcb_randr_output_t output = xcb_randr_get_screen_resources_current_outputs(resources)[0];
    std::free(resources);
    xcb_randr_change_output_property(c, output, session.atom("EDID"), XCB_ATOM_INTEGER, 8,
                                     XCB_PROP_MODE_REPLACE, static_cast<std::uint32_t>(edid.size()),
                                     edid.data());
    // The window system reads over a connection of its own, so the change must have reached the
    // server before the next display read.
    session.sync();
}

TEST_F(X11DisplaysTest, AMonitorWithAnEDIDKeepsItsUUIDWhateverItsMonitorName) {
    std::vector<std::uint8_t> edid(128, 0);
    // After the fixed header come the maker, product and serial number that the expected uuid
    // below is built from. The numbers have their low byte first: 0xB1, 0xA0 is 0xA0B1.
    const std::uint8_t start[] = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00,
                                  0x10, 0xAC, 0xB1, 0xA0, 0x78, 0x56, 0x34, 0x12};
    std::copy(std::begin(start), std::end(start), edid.begin());
    X11WindowSystem system(on(session()));
    // Taken before an EDID is set, so this uuid comes from the monitor's name. It is needed again
    // at the end.
    const std::string byName = system.displays().at(0).uuid;
    setEDID(session(), edid);

    const auto withEDID = system.displays();
    ASSERT_EQ(withEDID.size(), 1u);
    EXPECT_EQ(withEDID[0].uuid, x11::edidDisplayUUID({"DEL", 0xA0B1, 0x12345678}));
    EXPECT_NE(withEDID[0].uuid, byName);

    // The output now drives a monitor of another name and size: still the same display.
    ASSERT_EQ(session().run({"xrandr", "--setmonitor", "desk", "1920/500x1080/300+0+0", "screen"}),
              0);
    const auto renamed = system.displays();
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].uuid, withEDID[0].uuid);
    // Only the uuid is tied to the EDID; the frame follows the new monitor.
    EXPECT_EQ(renamed[0].frame, Rect(0, 0, 1920, 1080));
    // Has to go before the last check: the uuid falls back to the monitor's name, and byName was
    // made from the name the monitor had at the start.
    session().run({"xrandr", "--delmonitor", "desk"});

    // An EDID that names nothing falls back to the monitor's name.
    setEDID(session(), std::vector<std::uint8_t>(128, 0));
    EXPECT_EQ(system.displays().at(0).uuid, byName);
}

} // namespace
} // namespace kelvane::test
