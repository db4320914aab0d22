#include "linux_platform_services.hpp"

#include "drawing/drawn_symbols.hpp"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace kelvane {

LinuxPlatformServices::LinuxPlatformServices() : LinuxPlatformServices(Options{}) {}

LinuxPlatformServices::LinuxPlatformServices(const Options& options)
    : session_(options.session),
      executable_(options.executable.isEmpty() ? QCoreApplication::applicationFilePath()
                                               : options.executable),
      sleep_(std::make_unique<LogindSleepWatcher>(options.systemBus)),
      autostart_(options.autostartFolder, executable_), entries_(options.applicationFolders) {
    // Direct, so the sleep handlers have finished before the watcher releases its lock.
    connect(sleep_.get(), &LogindSleepWatcher::willSleep, this, &PlatformServices::willSleep,
            Qt::DirectConnection);
    connect(sleep_.get(), &LogindSleepWatcher::didWake, this, &PlatformServices::didWake,
            Qt::DirectConnection);
}

std::optional<QString> LinuxPlatformServices::installedApplicationName(const QString& bundleID) {
    return entries_.name(bundleID);
}

// There is no settings pane that grants window access on X11; the welcome window offers no
// button for it there.
void LinuxPlatformServices::openAccessibilitySettings() {}

LoginItemStatus LinuxPlatformServices::loginItemStatus() {
    return autostart_.status();
}

bool LinuxPlatformServices::registerLoginItem() {
    return autostart_.enable();
}

bool LinuxPlatformServices::unregisterLoginItem() {
    return autostart_.disable();
}

// An autostart entry never waits for approval; should it be asked, the folder is shown.
void LinuxPlatformServices::openLoginItemsSettings() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(XdgAutostart::defaultFolder()));
}

QString LinuxPlatformServices::bundlePath() {
    return executable_;
}

QString LinuxPlatformServices::homeDirectory() {
    return QDir::homePath();
}

std::optional<QString> LinuxPlatformServices::shortVersionString() {
    return QStringLiteral(KELVANE_VERSION);
}

// Window activation goes through the window manager (_NET_ACTIVE_WINDOW) when the window asks
// for it; an X11 application has nothing to activate beyond that.
void LinuxPlatformServices::activateApplication() {}

QPixmap LinuxPlatformServices::symbolPixmap(Symbol symbol, int pixels, const QColor& color) {
    return drawSymbol(symbol, pixels, color);
}

QIcon LinuxPlatformServices::menuBarIcon(Symbol symbol) {
    return drawnMenuBarIcon(symbol);
}

} // namespace kelvane
