// The platform services on Linux under X11: applications from the window manager's client
// list, names from desktop entries, trust as a reachable EWMH window manager, the login item
// as an XDG autostart entry, RandR, desktop and client-list changes from Kelvane's own XCB
// connection, and sleep from logind on the system bus.
#pragma once

#include "desktop_entries.hpp"
#include "logind_sleep_watcher.hpp"
#include "platform/platform_services.hpp"
#include "x11_client_watcher.hpp"
#include "xdg_autostart.hpp"

#include <QDBusConnection>

#include <memory>

namespace kelvane {

class LinuxPlatformServices final : public PlatformServices {
public:
    struct Options {
        QString displayName; // empty: $DISPLAY
        QDBusConnection systemBus = QDBusConnection::systemBus();
        QString autostartFolder = XdgAutostart::defaultFolder();
        QStringList applicationFolders = DesktopEntries::standardFolders();
        QString executable; // empty: this program
        // Only an X11 session grants trust: in a Wayland session the X server is Xwayland,
        // which shows only its own clients.
        PlatformKind session = PlatformKind::x11;
    };

    LinuxPlatformServices();
    explicit LinuxPlatformServices(const Options& options);

    PlatformKind kind() const override { return session_; }
    std::vector<RunningApplication> runningApplications() override;
    std::optional<QString> installedApplicationName(const QString& bundleID) override;
    bool isTrusted() override;
    std::optional<AccessSetupOutcome> requestAccessibility() override;
    void openAccessibilitySettings() override;
    LoginItemStatus loginItemStatus() override;
    bool registerLoginItem() override;
    bool unregisterLoginItem() override;
    void openLoginItemsSettings() override;
    QString bundlePath() override;
    QString homeDirectory() override;
    std::optional<QString> shortVersionString() override;
    void activateApplication() override;
    QPixmap symbolPixmap(Symbol symbol, int pixels, const QColor& color) override;
    QIcon menuBarIcon(Symbol symbol) override;

    X11ClientWatcher& clientWatcher() { return *watcher_; }
    LogindSleepWatcher& sleepWatcher() { return *sleep_; }

private:
    PlatformKind session_ = PlatformKind::x11;
    QString executable_;
    std::unique_ptr<X11ClientWatcher> watcher_;
    std::unique_ptr<LogindSleepWatcher> sleep_;
    XdgAutostart autostart_;
    DesktopEntries entries_;
};

} // namespace kelvane
