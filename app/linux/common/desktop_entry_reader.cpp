/*
 * Parses the first group of a desktop entry file into a table of keys and answers lookups from it.
 * Translated keys keep their bracketed suffix as part of the key, so parsing needs no locale and
 * localised() chooses among them later. Values are stored as written, without resolving escape
 * sequences.
 */
#include "desktop_entry_reader.hpp"

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace kelvane {

std::optional<DesktopEntry> DesktopEntry::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return std::nullopt;
    }
    QTextStream in(&file); // UTF-8, a byte order mark skipped
    return parse(in.readAll());
}

std::optional<DesktopEntry> DesktopEntry::parse(QStringView text) {
    DesktopEntry entry;
    bool inGroup = false;
    for (const QStringView rawLine : text.split(u'\n')) {
        const QStringView line = rawLine.trimmed(); // also drops the '\r' of CRLF files
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A second group header ends the parse, so a Name inside "[Desktop Action new]" cannot
            // replace the application's own.
            if (inGroup) {
                break; // only the first group describes the entry
            }
            if (line != u"[Desktop Entry]") {
                return std::nullopt;
            }
            inGroup = true;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines without '=', with nothing before it, or ahead of the group header are skipped
        // rather than failing the file.
        if (!inGroup || equals <= 0) {
            continue;
        }
        const QStringView key = line.left(equals).trimmed();
        if (!key.isEmpty()) {
            // Only the first '=' separates: "Exec=env A=1 app" stores "env A=1 app". A repeated
            // key keeps its last value.
            entry.values_.insert(key.toString(), line.mid(equals + 1).trimmed().toString());
        }
    }
    if (!inGroup) {
        return std::nullopt;
    }
    return entry;
}

std::optional<QString> DesktopEntry::value(const QString& key) const {
    const auto found = values_.constFind(key);
    if (found == values_.cend()) {
        return std::nullopt;
    }
    return *found;
}

QString DesktopEntry::localised(const QString& key, const QString& locale) const {
    QString name = locale;
    QString modifier;
    // The modifier comes last in a locale, so it is cut off before the encoding; the other way
    // round, truncating at the dot would lose it. "sr_RS.UTF-8@latin" leaves "sr_RS" and "@latin",
    // and tries sr_RS@latin, sr_RS, sr@latin, then sr.
    if (const qsizetype at = name.indexOf(u'@'); at >= 0) {
        modifier = name.mid(at);
        name.truncate(at);
    }
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
        name.truncate(dot);
    }
    const QString language = name.section(u'_', 0, 0);
    QStringList suffixes;
    if (!modifier.isEmpty() && name != language) {
        suffixes << name + modifier;
    }
    if (name != language) {
        suffixes << name;
    }
    if (!modifier.isEmpty()) {
        suffixes << language + modifier;
    }
    if (!language.isEmpty()) {
        suffixes << language;
    }
    for (const QString& suffix : suffixes) {
        QString found = values_.value(key + u'[' + suffix + u']');
        // An empty translation is passed over in favour of the next, less specific one.
        if (!found.isEmpty()) {
            return found;
        }
    }
    return values_.value(key);
}

bool DesktopEntry::boolean(const QString& key, bool fallback) const {
    const QString found = values_.value(key);
    if (found == u"true") {
        return true;
    }
    if (found == u"false") {
        return false;
    }
    return fallback;
}

bool DesktopEntry::hidden() const {
    return boolean(QStringLiteral("Hidden"), false);
}

} // namespace kelvane
