// The platform services on Linux, whatever the session: names from desktop entries, the login
// item as an XDG autostart entry, and sleep from logind on the system bus. Window access and the
// window system's events belong to the session's window system (x11/, wayland/).
#pragma once

#include "desktop_entries.hpp"
#include "logind_sleep_watcher.hpp"
#include "platform/platform_services.hpp"
#include "xdg_autostart.hpp"

#include <QDBusConnection>

#include <memory>

namespace kelvane {

class LinuxPlatformServices final : public PlatformServices {
public:
    struct Options {
        QDBusConnection systemBus = QDBusConnection::systemBus();
        QString autostartFolder = XdgAutostart::defaultFolder();
        QStringList applicationFolders = DesktopEntries::standardFolders();
        QString executable; // empty: this program
        PlatformKind session = PlatformKind::x11;
    };

    LinuxPlatformServices();
    explicit LinuxPlatformServices(const Options& options);

    PlatformKind kind() const override { return session_; }
    std::optional<QString> installedApplicationName(const QString& bundleID) override;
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

    LogindSleepWatcher& sleepWatcher() { return *sleep_; }

private:
    PlatformKind session_ = PlatformKind::x11;
    QString executable_;
    std::unique_ptr<LogindSleepWatcher> sleep_;
    XdgAutostart autostart_;
    DesktopEntries entries_;
};

} // namespace kelvane
