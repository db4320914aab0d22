// Kelvane's watch on the display against a private Xvfb and openbox, through the application's
// socket-notifier glue: the changes it reports, the applications behind the client list and
// the trust answer from the same connection.
#include "linux_platform_services.hpp"
#include "x11_client_watcher.hpp"
#include "x11_fixture.hpp"

#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kelvane {
namespace {

using test::TestWindowSpec;

class X11ClientWatcherTest : public test::X11Fixture {
protected:
    QString display() { return QString::fromStdString(session().displayName()); }
};

TEST_F(X11ClientWatcherTest, ReportsClientsDesktopsAndScreenChanges) {
    X11ClientWatcher watcher(display());
    ASSERT_TRUE(watcher.isConnected());
    QSignalSpy added(&watcher, &X11ClientWatcher::clientsAdded);
    QSignalSpy removed(&watcher, &X11ClientWatcher::clientsRemoved);
    QSignalSpy desktop(&watcher, &X11ClientWatcher::currentDesktopChanged);
    QSignalSpy screens(&watcher, &X11ClientWatcher::screensChanged);

    TestWindowSpec spec;
    spec.windowClass = "Watched";
    test::TestClient client = spawn(spec);
    ASSERT_FALSE(client.windows.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return added.count() > 0; }, 5000));
    session().stop(client);
    EXPECT_TRUE(QTest::qWaitFor([&] { return removed.count() > 0; }, 5000));

    session().switchToDesktop(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.count() > 0; }, 5000));
    session().switchToDesktop(0);

    // The output switched off and on again, as when a cable is pulled and plugged back in.
    // (Xvfb refuses the smaller screen that follows, so the exit status says nothing.)
    session().run({"xrandr", "--output", "screen", "--off"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return screens.count() > 0; }, 5000));
    const auto before = screens.count();
    session().run({"xrandr", "--output", "screen", "--auto"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return screens.count() > before; }, 5000));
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

    LinuxPlatformServices::Options options;
    options.displayName = display();
    options.systemBus = QDBusConnection(QStringLiteral("none"));
    options.applicationFolders = {};
    LinuxPlatformServices services(options);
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

    // The same server as Xwayland in a Wayland session shows only its own clients.
    options.session = PlatformKind::otherWayland;
    EXPECT_FALSE(LinuxPlatformServices(options).isTrusted());
}

// Any client may write the root window's client list: ids that name no window are absent, and
// a window listed many times is one client.
TEST_F(X11ClientWatcherTest, IdsThatAreNoWindowsAndRepeatsAreLeftOut) {
    TestWindowSpec spec;
    spec.windowClass = "Listed";
    const test::TestClient client = spawn(spec);
    ASSERT_EQ(client.windows.size(), 1u);
    X11ClientWatcher watcher(display());
    ASSERT_TRUE(watcher.isConnected());
    ASSERT_THAT(watcher.clients(), testing::Contains(testing::Field(&X11Application::applicationID,
                                                                    std::string("Listed"))));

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
        const std::vector<X11Application> clients = watcher.clients();
        ASSERT_EQ(clients.size(), 1u);
        EXPECT_EQ(clients[0].applicationID, "Listed");
    }
    xcb_disconnect(c);
}

TEST(X11ClientWatcher, WithoutAServerItHasNothingAndIsNotTrusted) {
    X11ClientWatcher watcher(QStringLiteral(":9999"));
    EXPECT_FALSE(watcher.isConnected());
    EXPECT_TRUE(watcher.clients().empty());
    LinuxPlatformServices::Options options;
    options.displayName = QStringLiteral(":9999");
    options.systemBus = QDBusConnection(QStringLiteral("none"));
    LinuxPlatformServices services(options);
    EXPECT_FALSE(services.isTrusted());
    EXPECT_TRUE(services.runningApplications().empty());
}

} // namespace
} // namespace kelvane
