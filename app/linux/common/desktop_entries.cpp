/*
 * Maps application ids to the names in desktop entries. The first lookup scans the folders and
 * fills two tables, one by file name and one by StartupWMClass; later lookups use only those
 * tables, so entries installed afterwards are not seen. File names are tried before window
 * classes.
 */
#include "desktop_entries.hpp"

#include "desktop_entry_reader.hpp"

#include <QDir>
#include <QDirIterator>
#include <QLocale>
#include <QStandardPaths>

namespace kelvane {

namespace {

struct Entry {
    QString name;
    QString wmClass;
    bool shown = true;
};

// Name[xx_YY] beats Name[xx] beats Name; a hidden entry or a file that is none shows nothing.
Entry readEntry(const QString& path, const QString& locale) {
    // An unreadable file gives the same result as a hidden entry, so it too claims its id in
    // load().
    const auto entry = DesktopEntry::read(path);
    if (!entry || entry->hidden()) {
        return {{}, {}, false};
    }
    return {entry->localised(QStringLiteral("Name"), locale),
            entry->value(QStringLiteral("StartupWMClass")).value_or(QString()), true};
}

} // namespace

DesktopEntries::DesktopEntries(QStringList folders) : folders_(std::move(folders)) {}

QStringList DesktopEntries::standardFolders() {
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

void DesktopEntries::load() {
    loaded_ = true;
    const QString locale = QLocale().name(); // e.g. "de_CH"
    for (const QString& folder : folders_) {
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // For "kde/foo.desktop" below the folder, chopping the 8 characters of ".desktop" and
            // replacing the slash gives the id "kde-foo".
            const Entry entry = readEntry(path, locale);
            // The first folder that holds an entry decides, as in the XDG lookup.
            const QString id = QDir(folder).relativeFilePath(path).chopped(8).replace(
                QLatin1Char('/'), QLatin1Char('-'));
            if (byFileName_.contains(id)) {
                continue;
            }
            // A hidden entry is stored with an empty name, which keeps a later folder's entry of
            // the same id from showing through.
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
    // The id is tried as given, then in lower case: "Firefox" also finds firefox.desktop. An empty
    // name counts as not found and falls through to the class table, which is matched with exact
    // case.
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
