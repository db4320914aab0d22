/*
 * Turns an application's ID into the display name given by its desktop entry. The first name
 * lookup scans the folders in order and fills two maps, one keyed by an ID made from the file's
 * path, the other by window class; later lookups use those maps without touching the disk. File
 * IDs are tried before window classes, and an application that matches neither has no name.
 */
#include "desktop_entries.hpp"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTextStream>

namespace kelvane {

namespace {

// What one file contributes; `shown` is false both for a hidden entry and for a file that could
// not be opened.
struct Entry {
    QString name;
    QString wmClass;
    bool shown = true;
};

// Only the [Desktop Entry] group counts; Name[xx_YY] beats Name[xx] beats Name.
Entry readEntry(const QString& path) {
    Entry entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        entry.shown = false;
        return entry;
    }
    const QString locale = QLocale().name(); // e.g. "de_CH"
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    const QString localeKey = QStringLiteral("Name[%1]").arg(locale);
    const QString languageKey = QStringLiteral("Name[%1]").arg(language);
    QString plain, forLanguage, forLocale;
    QTextStream in(&file);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Other groups, such as those for desktop actions, may have a Name of their own, which
        // would otherwise overwrite the application's.
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without '=' (-1) and lines with an empty key (0).
        if (!inGroup || equals <= 0) {
            continue;
        }
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Name")) {
            plain = value;
        } else if (key == localeKey) {
            forLocale = value;
        } else if (key == languageKey) {
            forLanguage = value;
        } else if (key == QLatin1String("StartupWMClass")) {
            entry.wmClass = value;
        } else if (key == QLatin1String("Hidden") && value == QLatin1String("true")) {
            entry.shown = false;
        }
    }
    entry.name = !forLocale.isEmpty() ? forLocale : !forLanguage.isEmpty() ? forLanguage : plain;
    return entry;
}

} // namespace

DesktopEntries::DesktopEntries(QStringList folders) : folders_(std::move(folders)) {}

QStringList DesktopEntries::standardFolders() {
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

void DesktopEntries::load() {
    // Set before the scan and not cleared here, so folders that yield nothing are not scanned
    // again at each lookup.
    loaded_ = true;
    for (const QString& folder : folders_) {
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const Entry entry = readEntry(path);
            // The first folder that holds an entry decides, as in the XDG lookup.
            const QString id = QDir(folder).relativeFilePath(path).chopped(8).replace(
                QLatin1Char('/'), QLatin1Char('-'));
            // An ID already taken also keeps this file's window class out. The 8 characters cut
            // above are ".desktop": kde/foo.desktop gives "kde-foo".
            if (byFileName_.contains(id)) {
                continue;
            }
            // A hidden entry still takes its ID, with an empty name, so that it masks an entry of
            // the same ID in a later folder.
            byFileName_.insert(id, entry.shown ? entry.name : QString());
            if (entry.shown && !entry.name.isEmpty() && !entry.wmClass.isEmpty() &&
                !byWMClass_.contains(entry.wmClass)) {
                byWMClass_.insert(entry.wmClass, entry.name);
            }
        }
    }
}

std::optional<QString> DesktopEntries::name(const QString& applicationID) {
    if (!loaded_) {
        load();
    }
    // The ID as given wins over its lower-case form: "Firefox" can still find firefox.desktop. An
    // empty result means unknown, hidden or nameless, and the search goes on.
    for (const QString& key : {applicationID, applicationID.toLower()}) {
        const QString found = byFileName_.value(key);
        if (!found.isEmpty()) {
            return found;
        }
    }
    const QString byClass = byWMClass_.value(applicationID);
    if (!byClass.isEmpty()) {
        return byClass;
    }
    return std::nullopt;
}

} // namespace kelvane
