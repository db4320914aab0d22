/*
 * Takes the instance lock without waiting; the lock lives as long as the descriptor, so a leftover
 * file alone blocks nobody.
 */
#include "control/instance_lock.hpp"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kelvane::control {

std::unique_ptr<InstanceLock> InstanceLock::tryAcquire(const QString& path, Result& result) {
    // A link at the path makes the open fail, and a program started later does not inherit the
    // descriptor and with it the lock.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        result = Result::failed;
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        result = errno == EWOULDBLOCK ? Result::heldByAnother : Result::failed;
        ::close(fd);
        return nullptr;
    }
    result = Result::acquired;
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
    ::close(fd_);
}

} // namespace kelvane::control
