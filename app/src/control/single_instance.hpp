// One instance per user: the first launch takes the instance locks and opens the control
// channel; a later launch finds a lock taken and asks the running instance to show its welcome
// window instead of starting a second engine and a second icon. Besides the lock beside the
// channel, the instance holds one in its private data folder, so that a launch where the
// channel's folder is unusable (missing, open to others, a link at the lock) is still refused
// while an instance runs.
#pragma once

#include "control/control_location.hpp"
#include "control/instance_lock.hpp"

#include <QString>

#include <chrono>
#include <memory>

namespace kelvane::control {

struct InstanceClaim {
    enum class Role {
        instance,       // run: with the locks held; without a channel when `problem` says why
        handedOver,     // the running instance showed its welcome window
        handOverFailed, // the lock is held but its holder does not answer
        alreadyRunning, // an instance runs that no channel reaches (`problem`: why, if known)
    };
    Role role = Role::instance;
    std::unique_ptr<InstanceLock> lock;     // beside the channel: held when it may be opened
    std::unique_ptr<InstanceLock> dataLock; // in the private data folder
    QString problem;
};

// The lock's path in the private data folder (the layout folder).
QString dataLockPath(const QString& dataFolder);

// Needs a Qt application object. `dataFolder` is created for the user alone when missing.
// `patience` is how long a holder that is still starting may take to answer.
InstanceClaim claimInstance(const ControlLocation& location, const QString& dataFolder,
                            std::chrono::milliseconds patience = std::chrono::seconds(10));

} // namespace kelvane::control
