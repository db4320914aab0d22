// Who the application is: the one reverse-DNS identifier everything else derives from.
#pragma once

#include <QString>

namespace kelvane::identity {

// The bundle identifier on macOS; on Linux the desktop entry and autostart file names.
inline constexpr const char* bundleID = "app.kelvane.Kelvane";
inline constexpr const char* applicationName = "Kelvane";
// QSettings turns this domain into the bundle identifier's preference domain on macOS.
inline constexpr const char* organizationDomain = "kelvane.app";

// The engine's serial queue is named after the application.
inline QString engineQueueLabel() {
    return QString::fromLatin1(bundleID) + QStringLiteral(".engine");
}

} // namespace kelvane::identity
