// Who the application is: the one reverse-DNS identifier everything else derives from.
#pragma once

#include <QString>

namespace kelvane::identity {

// The bundle identifier on macOS; on Linux the desktop entry and autostart file names.
inline constexpr const char* bundleID = "io.kelvane.Kelvane";
inline constexpr const char* applicationName = "Kelvane";
// The small program beside it that only runs commands, for scripts and key bindings.
inline constexpr const char* commandLineName = "kelvanectl";
// QSettings on macOS reverses this domain and appends the name: the bundle identifier's user
// defaults. It only keeps a domain whose suffix is two letters or a classic one (com, org, ...),
// which is why the identifier is under .io.
inline constexpr const char* organizationDomain = "kelvane.io";

// The engine's serial queue is named after the application.
inline QString engineQueueLabel() {
    return QString::fromLatin1(bundleID) + QStringLiteral(".engine");
}

} // namespace kelvane::identity
