/*
 * Picks the platform's per-user folder, derives the socket and lock paths from it, and checks the
 * folder on disk. The paths are filled in even when the check fails, so a caller has to look at
 * the problem before using them.
 */
#include "control/control_location.hpp"

#include "launch/app_identity.hpp"
#include "texts/command_texts.hpp"

#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace kelvane::control {

QString privateFolderProblem(const QString& folder) {
    if (folder.isEmpty()) {
        return texts::channelFolderMissing();
    }
    struct stat status {};
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return texts::channelFolderNotAFolder(folder);
    }
    if (status.st_uid != ::geteuid()) {
        return texts::channelFolderNotOwned(folder);
    }
    const unsigned mode = status.st_mode & 07777;
    // The mask keeps the setuid, setgid and sticky bits, so 01700 is refused just as 0755 is; the
    // message shows four octal digits.
    if (mode != 0700) {
        return texts::channelFolderOpen(folder, QString::number(mode, 8).rightJustified(4, u'0'));
    }
    return {};
}

ControlLocation controlLocationIn(const QString& folder) {
    ControlLocation location;
    location.folder = folder;
    location.problem = privateFolderProblem(folder);
    const QString base = folder + u'/' + QString::fromLatin1(identity::bundleID);
    location.socketPath = base + QStringLiteral(".socket");
    location.lockPath = base + QStringLiteral(".lock");
    return location;
}

ControlLocation controlLocation() {
#ifdef __APPLE__
    // $TMPDIR: /var/folders/…/T/, made for this user alone.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
#else
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
#endif
    // With a trailing slash, lstat would follow a link instead of reporting it. A lone "/" is
    // kept.
    while (folder.size() > 1 && folder.endsWith(u'/')) {
        folder.chop(1);
    }
    return controlLocationIn(folder);
}

} // namespace kelvane::control
