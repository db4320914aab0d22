// Whether the running program is installed, the condition for offering the login item. On macOS
// the bundle must lie in /Applications or ~/Applications (macOS may forget the permission of an
// application run from elsewhere); on Linux the executable must lie under an install prefix,
// not in a build tree or a download folder.
#pragma once

#include "platform/platform_services.hpp"

#include <QString>

namespace kelvane {

// A plain, case-sensitive prefix test on the path text.
bool isInApplicationsFolder(PlatformKind kind, const QString& bundlePath, const QString& home);

} // namespace kelvane
