// The [Desktop Entry] group of a desktop entry file, read by the freedesktop rules, for every
// entry the application reads: its own autostart entry and the installed applications' entries.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>

namespace kelvane {

class DesktopEntry {
public:
    // The group of the file at `path`; absent when the file cannot be read or is no desktop
    // entry, that is when its first group is not [Desktop Entry].
    static std::optional<DesktopEntry> read(const QString& path);
    // The same from the text of a file. Blank lines and lines starting with '#' are comments,
    // spaces around '=' do not count, and every group after the first is skipped.
    static std::optional<DesktopEntry> parse(QStringView text);

    // A key's value as written; keys are case-sensitive and "Name[de]" is a key of its own.
    std::optional<QString> value(const QString& key) const;
    // The key for a locale "lang_COUNTRY.ENCODING@MODIFIER" (any part but lang may be left
    // out): key[lang_COUNTRY@MODIFIER], key[lang_COUNTRY], key[lang@MODIFIER], key[lang], key,
    // the first that has a value; empty when none has.
    QString localised(const QString& key, const QString& locale) const;
    // A boolean key: "true" or "false"; `fallback` when it is missing or holds anything else.
    bool boolean(const QString& key, bool fallback) const;
    // Hidden=true: the entry counts as deleted.
    bool hidden() const;

private:
    QHash<QString, QString> values_;
};

} // namespace kelvane
