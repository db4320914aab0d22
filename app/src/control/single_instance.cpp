#include "control/single_instance.hpp"

#include "control/control_client.hpp"
#include "texts/command_texts.hpp"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace kelvane::control {
namespace {

// A real folder of this user's that nobody else may write to: no one else can put a file of
// theirs at the lock's path. (It may be readable: the layout folder is 0700 when Kelvane makes
// it, but a user may have opened it.)
bool safeForLock(const QString& folder) {
    struct stat status {};
    return ::lstat(QFile::encodeName(folder).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & 022) == 0;
}

// The data folder's lock, taken after the channel's. Held by another: an instance runs that the
// channel could not reach, or that runs without one.
InstanceClaim takeDataLock(InstanceClaim claim, const QString& dataFolder) {
    if (!QDir(dataFolder).exists()) {
        QDir().mkpath(QFileInfo(dataFolder).path());
        ::mkdir(QFile::encodeName(dataFolder).constData(), 0700);
    }
    if (!safeForLock(dataFolder)) {
        return claim; // as before there was this lock: the channel's lock alone decides
    }
    InstanceLock::Result result = InstanceLock::Result::failed;
    claim.dataLock = InstanceLock::tryAcquire(dataLockPath(dataFolder), result);
    if (result == InstanceLock::Result::heldByAnother) {
        claim.role = InstanceClaim::Role::alreadyRunning;
        claim.lock.reset();
    }
    return claim;
}

} // namespace

QString dataLockPath(const QString& dataFolder) {
    return dataFolder + QStringLiteral("/instance.lock");
}

InstanceClaim claimInstance(const ControlLocation& location, const QString& dataFolder,
                            std::chrono::milliseconds patience) {
    InstanceClaim claim;
    if (!location.usable()) {
        // A folder others can reach is no place for the channel, but no reason not to run.
        claim.problem = location.problem;
        return takeDataLock(std::move(claim), dataFolder);
    }
    const QDeadlineTimer deadline(patience);
    do {
        InstanceLock::Result result = InstanceLock::Result::failed;
        claim.lock = InstanceLock::tryAcquire(location.lockPath, result);
        if (result == InstanceLock::Result::acquired) {
            return takeDataLock(std::move(claim), dataFolder);
        }
        if (result == InstanceLock::Result::failed) {
            claim.problem = texts::channelNotOpened(location.lockPath);
            return takeDataLock(std::move(claim), dataFolder);
        }
        const Delivery delivery = sendRequest(location.socketPath, Request{Command::show, {}});
        if (delivery.result == Delivery::Result::answered) {
            claim.role = InstanceClaim::Role::handedOver;
            return claim;
        }
        // The holder is starting and not listening yet, or has just ended.
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    claim.role = InstanceClaim::Role::handOverFailed;
    return claim;
}

} // namespace kelvane::control
