// The login item on Linux: a desktop entry in the user's XDG autostart folder that starts the
// installed executable at login. Its status is read again only when a watch on the entry and
// its folder says that it may have changed.
#pragma once

#include "platform/platform_services.hpp"

#include <QString>

#include <memory>
#include <optional>

class QFileSystemWatcher;

namespace kelvane {

class XdgAutostart {
public:
    // `folder` is the autostart folder ($XDG_CONFIG_HOME/autostart); `executable` the program
    // the entry starts.
    XdgAutostart(QString folder, QString executable);
    ~XdgAutostart();
    XdgAutostart(const XdgAutostart&) = delete;
    XdgAutostart& operator=(const XdgAutostart&) = delete;

    // $XDG_CONFIG_HOME/autostart, ~/.config/autostart by default.
    static QString defaultFolder();

    QString entryPath() const;
    // Enabled when the entry exists and is neither hidden nor switched off. Kept until the
    // entry, its folder or the nearest folder above that exists changes (seen through the
    // event loop of the thread that asked first); read every time where no watch can be set.
    LoginItemStatus status() const;
    // Writes the entry atomically; false when it cannot be written.
    bool enable();
    // Removes the entry; false when it exists and cannot be removed.
    bool disable();

private:
    LoginItemStatus read() const;
    // Watches what a change of the entry would touch; false when nothing can be watched.
    bool watch() const;

    QString folder_;
    QString executable_;
    mutable std::unique_ptr<QFileSystemWatcher> watcher_;
    mutable std::optional<LoginItemStatus> known_;
};

// The executable as one argument of a desktop entry's Exec key: quoted, with the characters
// that are special inside quotes escaped and field codes defused, so no path can change what
// the session runs.
QString desktopEntryExecArgument(const QString& executable);
// Text as a desktop entry's string value (backslashes and tabs escaped). Line breaks stay
// the caller's to refuse: desktopEntryExecArgument already does for the executable.
QString desktopEntryStringValue(const QString& text);

} // namespace kelvane
