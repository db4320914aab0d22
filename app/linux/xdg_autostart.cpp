/*
 * Keeps the login item as a desktop entry in an autostart folder. The file is the only record of
 * the state: enabling writes it, disabling deletes it, and status reads it afresh on each call.
 * Enabling first turns the executable path into a quoted Exec value and gives up before touching
 * the disk if that fails.
 */
#include "xdg_autostart.hpp"

#include "launch/app_identity.hpp"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace kelvane {

XdgAutostart::XdgAutostart(QString folder, QString executable)
    : folder_(std::move(folder)), executable_(std::move(executable)) {}

QString XdgAutostart::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString XdgAutostart::entryPath() const {
    return folder_ + QLatin1Char('/') + QString::fromLatin1(identity::bundleID) +
           QStringLiteral(".desktop");
}

LoginItemStatus XdgAutostart::status() const {
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return LoginItemStatus::notRegistered;
    }
    QTextStream in(&file);
    bool inEntryGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Keys count only inside this group; a later group header turns matching off again, so
            // a Hidden line there changes nothing.
            inEntryGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntryGroup) {
            continue;
        }
        // Desktops switch an entry off without deleting it in either of these ways.
        if (line == QLatin1String("Hidden=true") ||
            line == QLatin1String("X-GNOME-Autostart-enabled=false")) {
            return LoginItemStatus::notRegistered;
        }
    }
    return LoginItemStatus::enabled;
}

bool XdgAutostart::enable() {
    const QString exec = desktopEntryExecArgument(executable_);
    if (exec.isEmpty() || !QDir().mkpath(folder_)) {
        return false;
    }
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return false;
    }
    QTextStream out(&file);
    out << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Name=Kelvane\n"
        << "Comment=Keeps windows where you put them when displays come and go\n"
        << "Exec=" << exec << "\n"
        << "Icon=" << identity::bundleID << "\n"
        << "Terminal=false\n"
        << "X-GNOME-Autostart-enabled=true\n";
    // The stream buffers its text, which must reach the save file before commit puts the finished
    // file in place of the old one. If commit is not reached, the old entry stays.
    out.flush();
    return file.commit();
}

bool XdgAutostart::disable() {
    QFile file(entryPath());
    // An entry that is already gone counts as success.
    return !file.exists() || file.remove();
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
            // Two backslashes are already in place, so a dollar sign comes out as two backslashes
            // and the sign, and a backslash as four in all.
            quoted += c == QLatin1Char('\\') ? QStringLiteral("\\\\") : QString(c);
        } else if (c == QLatin1Char('%')) {
            // A lone percent sign would start a field code: /opt/50%/k becomes /opt/50%%/k inside
            // the quotes.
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
