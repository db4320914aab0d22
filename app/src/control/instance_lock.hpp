// The lock that makes one process the instance: an advisory lock on a file in the private
// control folder, held for the life of the process. The system releases it when the process
// ends in any way, a kill included, so a lock is never stale.
#pragma once

#include <QString>

#include <memory>

namespace kelvane::control {

class InstanceLock {
public:
    enum class Result { acquired, heldByAnother, failed };

    // The lock, or null with `result` saying why not.
    static std::unique_ptr<InstanceLock> tryAcquire(const QString& path, Result& result);
    ~InstanceLock();

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace kelvane::control
