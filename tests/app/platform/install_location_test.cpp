/*
 * Runs isInApplicationsFolder() over a table of paths for macOS and X11, then over an empty home
 * folder. The home folder is passed in, so the results do not depend on the account running the
 * tests.
 */
#include "platform/install_location.hpp"

#include <gmock/gmock.h>

namespace kelvane {
namespace {

struct LocationCase {
    PlatformKind kind;
    const char* path;
    bool installed;
};

// Folders match by whole name and exact case: /ApplicationsOld and /applications are refused. The
// app may sit at some depth below /Applications, but the folder itself does not count. On X11,
// /usr/local/bin is accepted while /usr/local/src is not.
TEST(InstallLocation, OnlyInstalledLocationsCount) {
    const QString home = QStringLiteral("/Users/ada");
    const LocationCase cases[] = {
        {PlatformKind::macOS, "/Applications/Kelvane.app", true},
        {PlatformKind::macOS, "/Applications/Utilities/Tools/Kelvane.app", true},
        {PlatformKind::macOS, "/Users/ada/Applications/Kelvane.app", true},
        {PlatformKind::macOS, "/Volumes/Kelvane/Kelvane.app", false},
        {PlatformKind::macOS, "/Users/ada/Downloads/Kelvane.app", false},
        {PlatformKind::macOS, "/applications/Kelvane.app", false},
        {PlatformKind::macOS, "/Users/ada/applications/Kelvane.app", false},
        {PlatformKind::macOS, "/Applications", false},
        {PlatformKind::macOS, "/ApplicationsOld/Kelvane.app", false},
        {PlatformKind::x11, "/usr/bin/Kelvane", true},
        {PlatformKind::x11, "/usr/local/bin/Kelvane", true},
        {PlatformKind::x11, "/opt/kelvane/bin/Kelvane", true},
        {PlatformKind::x11, "/Users/ada/.local/bin/Kelvane", true},
        {PlatformKind::x11, "/Users/ada/src/kelvane/build/default/app/Kelvane", false},
        {PlatformKind::x11, "/Users/ada/Downloads/Kelvane", false},
        {PlatformKind::x11, "/usr/local/src/kelvane/build/app/Kelvane", false},
        {PlatformKind::x11, "/USR/bin/Kelvane", false},
    };
    for (const LocationCase& c : cases) {
        EXPECT_EQ(isInApplicationsFolder(c.kind, QString::fromUtf8(c.path), home), c.installed)
            << c.path;
    }
}

// An empty home must add no location. Simply joined to "/.local/bin", it would give a folder at
// the root, and the second path would wrongly count as installed.
TEST(InstallLocation, AnEmptyHomeMatchesNoRootFolder) {
    EXPECT_FALSE(
        isInApplicationsFolder(PlatformKind::macOS, QStringLiteral("/Applications"), QString()));
    EXPECT_FALSE(isInApplicationsFolder(PlatformKind::x11, QStringLiteral("/.local/bin/Kelvane"),
                                        QString()));
}

} // namespace
} // namespace kelvane
