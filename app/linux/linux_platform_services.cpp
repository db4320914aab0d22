#include "linux_platform_services.hpp"

#include "drawing/drawn_symbols.hpp"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include <unistd.h>

namespace kelvane {

LinuxPlatformServices::LinuxPlatformServices() : LinuxPlatformServices(Options{}) {}

LinuxPlatformServices::LinuxPlatformServices(const Options& options)
    : session_(options.session),
      executable_(options.executable.isEmpty() ? QCoreApplication::applicationFilePath()
                                               : options.executable),
      watcher_(std::make_unique<X11ClientWatcher>(options.displayName)),
      sleep_(std::make_unique<LogindSleepWatcher>(options.systemBus)),
      autostart_(options.autostartFolder, executable_), entries_(options.applicationFolders) {
    connect(watcher_.get(), &X11ClientWatcher::screensChanged, this,
            &PlatformServices::screenParametersChanged);
    connect(watcher_.get(), &X11ClientWatcher::currentDesktopChanged, this,
            &PlatformServices::activeSpaceChanged);
    connect(watcher_.get(), &X11ClientWatcher::clientsAdded, this,
            &PlatformServices::applicationLaunched);
    connect(watcher_.get(), &X11ClientWatcher::clientsRemoved, this,
            &PlatformServices::applicationTerminated);
    // Direct, so the sleep handlers have finished before the watcher releases its lock.
    connect(sleep_.get(), &LogindSleepWatcher::willSleep, this, &PlatformServices::willSleep,
            Qt::DirectConnection);
    connect(sleep_.get(), &LogindSleepWatcher::didWake, this, &PlatformServices::didWake,
            Qt::DirectConnection);
}

std::vector<RunningApplication> LinuxPlatformServices::runningApplications() {
    const qint32 ownPID = static_cast<qint32>(::getpid());
    std::vector<RunningApplication> apps;
    for (const X11Application& client : watcher_->clients()) {
        if (client.pid == ownPID) {
            continue;
        }
        RunningApplication app;
        if (!client.applicationID.empty()) {
            app.bundleID = QString::fromStdString(client.applicationID);
            app.localizedName = entries_.name(*app.bundleID);
        }
        app.regular = client.regular;
        apps.push_back(std::move(app));
    }
    return apps;
}

std::optional<QString> LinuxPlatformServices::installedApplicationName(const QString& bundleID) {
    return entries_.name(bundleID);
}

bool LinuxPlatformServices::isTrusted() {
    // From the connection that watches the display, which reconnects to a server that came
    // back; the answer is kept until the window manager's check window changes.
    return session_ == PlatformKind::x11 && watcher_->isTrusted();
}

// X11 has no permission to ask for: the welcome window tells the user what a session needs,
// and the model checks again right after.
std::optional<AccessSetupOutcome> LinuxPlatformServices::requestAccessibility() {
    watcher_->ensureConnected();
    return std::nullopt;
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
