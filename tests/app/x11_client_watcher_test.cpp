// Kelvane's own X connection against a private Xvfb and openbox: the changes it reports and
// the applications behind the client list.
#include "linux_platform_services.hpp"
#include "x11_client_watcher.hpp"
#include "x11_fixture.hpp"

#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

#include <algorithm>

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
    options.x11Session = false;
    EXPECT_FALSE(LinuxPlatformServices(options).isTrusted());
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
