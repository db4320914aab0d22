/*
 * Decides by path prefix whether the program lies in an install folder, with one rule for macOS
 * and one for every other platform kind. The paths are compared as given: no link is resolved and
 * the disk is not read.
 */
#include "platform/install_location.hpp"

#include <QStringList>

namespace kelvane {

namespace {

bool macInstalled(const QString& bundlePath, const QString& home) {
    // The closing slash keeps a sibling such as /Applications2/X.app from matching.
    return bundlePath.startsWith(QStringLiteral("/Applications/")) ||
           (!home.isEmpty() && bundlePath.startsWith(home + QStringLiteral("/Applications/")));
}

// The program directories of the usual prefixes; /opt holds one folder per package.
bool linuxInstalled(const QString& executablePath, const QString& home) {
    QStringList prefixes = {QStringLiteral("/usr/bin/"), QStringLiteral("/usr/local/bin/"),
                            QStringLiteral("/opt/")};
    // An empty home would turn the prefix into /.local/bin/ at the root.
    if (!home.isEmpty()) {
        prefixes.append(home + QStringLiteral("/.local/bin/"));
    }
    for (const QString& prefix : prefixes) {
        if (executablePath.startsWith(prefix)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool isInApplicationsFolder(PlatformKind kind, const QString& bundlePath, const QString& home) {
    return kind == PlatformKind::macOS ? macInstalled(bundlePath, home)
                                       : linuxInstalled(bundlePath, home);
}

} // namespace kelvane
