#include "xdg_autostart.hpp"

#include "desktop_entry_reader.hpp"
#include "launch/app_identity.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace kelvane {

XdgAutostart::XdgAutostart(QString folder, QString executable)
    : folder_(std::move(folder)), executable_(std::move(executable)) {}

XdgAutostart::~XdgAutostart() = default;

QString XdgAutostart::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString XdgAutostart::entryPath() const {
    return folder_ + QLatin1Char('/') + QString::fromLatin1(identity::bundleID) +
           QStringLiteral(".desktop");
}

LoginItemStatus XdgAutostart::status() const {
    if (!known_) {
        // Watched before it is read, so that a change right after the read is not missed.
        const bool watched = watch();
        const LoginItemStatus status = read();
        if (!watched) {
            return status;
        }
        known_ = status;
    }
    return *known_;
}

bool XdgAutostart::watch() const {
    if (!watcher_) {
        watcher_ = std::make_unique<QFileSystemWatcher>();
        const auto changed = [this] { known_.reset(); };
        QObject::connect(watcher_.get(), &QFileSystemWatcher::fileChanged, changed);
        QObject::connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, changed);
    }
    // What was watched may have gone; the next read sets the watch anew.
    for (const QStringList& paths : {watcher_->files(), watcher_->directories()}) {
        if (!paths.isEmpty()) {
            watcher_->removePaths(paths);
        }
    }
    // The entry itself, for a change in place; its folder, for one that replaces or removes
    // it; or, while there is no folder, the nearest one above, where it would be created.
    bool watched = false;
    if (QFileInfo::exists(entryPath())) {
        watched = watcher_->addPath(entryPath());
    }
    QString folder = folder_;
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder) {
            return false;
        }
        folder = parent;
    }
    return watcher_->addPath(folder) && (watched || !QFileInfo::exists(entryPath()));
}

LoginItemStatus XdgAutostart::read() const {
    // Desktops switch an entry off without deleting it in either of these ways, and a file that
    // is no desktop entry starts nothing.
    const auto entry = DesktopEntry::read(entryPath());
    if (!entry || entry->hidden() ||
        !entry->boolean(QStringLiteral("X-GNOME-Autostart-enabled"), true)) {
        return LoginItemStatus::notRegistered;
    }
    return LoginItemStatus::enabled;
}

bool XdgAutostart::enable() {
    known_.reset();
    const QString exec = desktopEntryExecArgument(executable_);
    if (exec.isEmpty() || !QDir().mkpath(folder_)) {
        return false;
    }
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return false;
    }
    QTextStream out(&file);
    // TryExec: once the program is removed, the desktop skips the entry instead of failing it.
    out << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Name=Kelvane\n"
        << "Comment=Keeps windows where you put them when displays come and go\n"
        << "Exec=" << exec << "\n"
        << "TryExec=" << desktopEntryStringValue(executable_) << "\n"
        << "Icon=" << identity::bundleID << "\n"
        << "Terminal=false\n"
        << "X-GNOME-Autostart-enabled=true\n";
    out.flush();
    return file.commit();
}

bool XdgAutostart::disable() {
    known_.reset();
    QFile file(entryPath());
    return !file.exists() || file.remove();
}

QString desktopEntryStringValue(const QString& text) {
    QString value;
    value.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\')) {
            value += QStringLiteral("\\\\");
        } else if (c == QLatin1Char('\t')) {
            value += QStringLiteral("\\t");
        } else {
            value += c;
        }
    }
    return value;
}

QString desktopEntryExecArgument(const QString& executable) {
    QString quoted;
    quoted.reserve(executable.size() + 2);
    quoted += QLatin1Char('"');
    for (const QChar c : executable) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            // The Exec key's own escaping, then the string-value escaping of the file format,
            // which turns each backslash into two.
            quoted += QStringLiteral("\\\\");
            quoted += c == QLatin1Char('\\') ? QStringLiteral("\\\\") : QString(c);
        } else if (c == QLatin1Char('%')) {
            quoted += QStringLiteral("%%");
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // A line break would end the key; no real executable path holds one.
            return {};
        } else {
            quoted += c;
        }
    }
    quoted += QLatin1Char('"');
    return quoted;
}

} // namespace kelvane
