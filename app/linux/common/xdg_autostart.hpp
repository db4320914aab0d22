// The login item on Linux: a desktop entry in the user's XDG autostart folder that starts the
// installed executable at login.
#pragma once

#include "platform/platform_services.hpp"

#include <QString>

namespace kelvane {

class XdgAutostart {
public:
    // `folder` is the autostart folder ($XDG_CONFIG_HOME/autostart); `executable` the program
    // the entry starts.
    XdgAutostart(QString folder, QString executable);

    // $XDG_CONFIG_HOME/autostart, ~/.config/autostart by default.
    static QString defaultFolder();

    QString entryPath() const;
    // Enabled when the entry exists and is neither hidden nor switched off.
    LoginItemStatus status() const;
    // Writes the entry atomically; false when it cannot be written.
    bool enable();
    // Removes the entry; false when it exists and cannot be removed.
    bool disable();

private:
    QString folder_;
    QString executable_;
};

// The executable as one argument of a desktop entry's Exec key: quoted, with the characters
// that are special inside quotes escaped and field codes defused, so no path can change what
// the session runs.
QString desktopEntryExecArgument(const QString& executable);
// Text as a desktop entry's string value (backslashes and tabs escaped). Line breaks stay
// the caller's to refuse: desktopEntryExecArgument already does for the executable.
QString desktopEntryStringValue(const QString& text);

} // namespace kelvane
