// Application names on Linux: the Name of the desktop entry that belongs to an application
// id, found in the XDG applications folders by file name or by StartupWMClass.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvane {

class DesktopEntries {
public:
    // `folders` in order of precedence (the user's first); the entries are read once.
    explicit DesktopEntries(QStringList folders);

    // The XDG applications folders of this session.
    static QStringList standardFolders();

    // The entry's Name for the current locale, or its plain Name.
    std::optional<QString> name(const QString& applicationID);

private:
    void load();

    QStringList folders_;
    bool loaded_ = false;
    QHash<QString, QString> byFileName_; // "org.gnome.Terminal" -> name
    QHash<QString, QString> byWMClass_;  // StartupWMClass -> name
};

} // namespace kelvane
