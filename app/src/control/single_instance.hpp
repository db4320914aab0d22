// One instance per user: the first launch takes the instance lock and opens the control
// channel; a later launch finds the lock taken and asks the running instance to show its
// welcome window instead of starting a second engine and a second icon.
#pragma once

#include "control/control_location.hpp"
#include "control/instance_lock.hpp"

#include <QString>

#include <chrono>
#include <memory>

namespace kelvane::control {

struct InstanceClaim {
    enum class Role {
        instance,       // run: with `lock` held, or without a channel when `problem` says why
        handedOver,     // the running instance showed its welcome window
        handOverFailed, // the lock is held but its holder does not answer
    };
    Role role = Role::instance;
    std::unique_ptr<InstanceLock> lock;
    QString problem;
};

// Needs a Qt application object. `patience` is how long a holder that is still starting may
// take to answer.
InstanceClaim claimInstance(const ControlLocation& location,
                            std::chrono::milliseconds patience = std::chrono::seconds(10));

} // namespace kelvane::control
