// Kelvane's watch on the display against a private Xvfb and openbox: the changes the window
// system tells through its event descriptor, and the applications behind the client list and
// the trust answer that window access asks on the same connection.
#include "x11_fixture.hpp"
#include "x11_window_access.hpp"

#include "kelvane/x11/x11_event_watcher.hpp"

#include <QTest>

#include <gmock/gmock.h>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kelvane {
namespace {

using test::TestWindowSpec;

// Counts what the window system tells, waiting on its descriptor as the engine thread does.
class ToldCounts : public WindowSystemObserver {
public:
    explicit ToldCounts(WindowSystem& system) : system_(system) {}

    void windowSystemChanged(const WindowSystemChanges& changes) override {
        added += changes.windowsAdded ? 1 : 0;
        removed += changes.windowsRemoved ? 1 : 0;
        desktop += changes.desktop ? 1 : 0;
        screens += changes.displays ? 1 : 0;
    }

    // Waits up to five seconds for `until`, dispatching whenever the descriptor is readable.
    bool waitFor(const std::function<bool()>& until) {
        for (int round = 0; round < 100 && !until(); ++round) {
            pollfd entry{system_.eventDescriptor(), POLLIN, 0};
            if (::poll(&entry, 1, 50) > 0) {
                system_.dispatchEvents(*this);
            }
        }
        return until();
    }

    int added = 0;
    int removed = 0;
    int desktop = 0;
    int screens = 0;

private:
    WindowSystem& system_;
};

class X11ClientWatcherTest : public test::X11Fixture {
protected:
    X11WindowAccess access(const std::shared_ptr<X11EventWatcher>& watcher) {
        return X11WindowAccess(watcher, [](const QString&) { return std::nullopt; });
    }
};

TEST_F(X11ClientWatcherTest, ReportsClientsDesktopsAndScreenChanges) {
    X11WindowSystem system(X11WindowSystem::Options{session().displayName()});
    ToldCounts told(system);
    ASSERT_GE(system.eventDescriptor(), 0);
    int& added = told.added;
    int& removed = told.removed;
    int& desktop = told.desktop;
    int& screens = told.screens;

    TestWindowSpec spec;
    spec.windowClass = "Watched";
    test::TestClient client = spawn(spec);
    ASSERT_FALSE(client.windows.empty());
    EXPECT_TRUE(told.waitFor([&] { return added > 0; }));
    session().stop(client);
    EXPECT_TRUE(told.waitFor([&] { return removed > 0; }));

    session().switchToDesktop(1);
    EXPECT_TRUE(told.waitFor([&] { return desktop > 0; }));
    session().switchToDesktop(0);

    // The output switched off and on again, as when a cable is pulled and plugged back in.
    // (Xvfb refuses the smaller screen that follows, so the exit status says nothing.)
    session().run({"xrandr", "--output", "screen", "--off"});
    EXPECT_TRUE(told.waitFor([&] { return screens > 0; }));
    const int before = screens;
    session().run({"xrandr", "--output", "screen", "--auto"});
    EXPECT_TRUE(told.waitFor([&] { return screens > before; }));
}

TEST_F(X11ClientWatcherTest, RunningApplicationsComeFromTheClientList) {
    TestWindowSpec gtk;
    gtk.windowClass = "GtkClass";
    gtk.gtkID = "org.example.Gtk";
    TestWindowSpec kde;
    kde.windowClass = "KdeClass";
    kde.kdeFile = "org.example.kde";
    TestWindowSpec dialog;
    dialog.windowClass = "Dialogs";
    dialog.type = "dialog";
    TestWindowSpec plain;
    plain.windowClass = "Plain";
    plain.type = "none";
    // WM_CLASS is Latin-1: the id must be spelled as the window system spells the windows'.
    TestWindowSpec latin;
    latin.windowClass = "Caf\xe9";
    for (const TestWindowSpec& spec : {gtk, kde, dialog, plain, latin}) {
        ASSERT_FALSE(spawn(spec).windows.empty());
    }

    X11WindowAccess services = access(std::make_shared<X11EventWatcher>(session().displayName()));
    const std::vector<RunningApplication> apps = services.runningApplications();
    auto find = [&](const char* id) {
        return std::find_if(apps.begin(), apps.end(), [&](const RunningApplication& app) {
            return app.bundleID == QString::fromUtf8(id);
        });
    };
    ASSERT_NE(find("org.example.Gtk"), apps.end());
    ASSERT_NE(find("org.example.kde"), apps.end());
    ASSERT_NE(find("Plain"), apps.end());
    ASSERT_NE(find("Dialogs"), apps.end());
    EXPECT_TRUE(find("org.example.Gtk")->regular);
    EXPECT_TRUE(find("Plain")->regular);
    EXPECT_FALSE(find("Dialogs")->regular);
    ASSERT_NE(find("Caf\xc3\xa9"), apps.end());
    EXPECT_EQ(find("GtkClass"), apps.end());
    EXPECT_EQ(find("Plain")->localizedName, std::nullopt);

    EXPECT_TRUE(services.isTrusted());
}

// Any client may write the root window's client list: ids that name no window are absent, and
// a window listed many times is one client.
TEST_F(X11ClientWatcherTest, IdsThatAreNoWindowsAndRepeatsAreLeftOut) {
    TestWindowSpec spec;
    spec.windowClass = "Listed";
    const test::TestClient client = spawn(spec);
    ASSERT_EQ(client.windows.size(), 1u);
    X11EventWatcher watcher(session().displayName());
    ASSERT_TRUE(watcher.isConnected());
    ASSERT_THAT(
        watcher.runningApplications(),
        testing::Contains(testing::Field(&X11Application::applicationID, std::string("Listed"))));

    // Written as a hostile client would: the real window many times, and ids of nothing.
    xcb_connection_t* c = xcb_connect(session().displayName().c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(c), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, 16, "_NET_CLIENT_LIST");
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, cookie, nullptr);
    ASSERT_NE(atom, nullptr);
    std::vector<xcb_window_t> list(5000, client.windows[0]);
    for (xcb_window_t bogus = 0x7ff00001; bogus < 0x7ff00001 + 5000; ++bogus) {
        list.push_back(bogus);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_WINDOW, 32,
                        static_cast<std::uint32_t>(list.size()), list.data());
    std::free(atom);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // a round trip

    for (int read = 0; read < 2; ++read) { // a second reading finds the same
        const std::vector<X11Application> clients = watcher.runningApplications();
        ASSERT_EQ(clients.size(), 1u);
        EXPECT_EQ(clients[0].applicationID, "Listed");
    }
    xcb_disconnect(c);
}

TEST(X11ClientWatcher, WithoutAServerItHasNothingAndIsNotTrusted) {
    auto watcher = std::make_shared<X11EventWatcher>(":9999");
    EXPECT_FALSE(watcher->isConnected());
    EXPECT_TRUE(watcher->runningApplications().empty());
    EXPECT_GE(watcher->eventDescriptor(), 0) << "waited on before any server is there";
    EXPECT_FALSE(watcher->readEvents().any());
    X11WindowAccess services(watcher, [](const QString&) { return std::nullopt; });
    EXPECT_FALSE(services.isTrusted());
    EXPECT_TRUE(services.runningApplications().empty());
}

} // namespace
} // namespace kelvane
