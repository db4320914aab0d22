#include "control/single_instance.hpp"

#include "control/control_client.hpp"
#include "texts/command_texts.hpp"

#include <QDeadlineTimer>
#include <QThread>

namespace kelvane::control {

InstanceClaim claimInstance(const ControlLocation& location, std::chrono::milliseconds patience) {
    InstanceClaim claim;
    if (!location.usable()) {
        // A folder others can reach is no place for the channel, but no reason not to run.
        claim.problem = location.problem;
        return claim;
    }
    const QDeadlineTimer deadline(patience);
    do {
        InstanceLock::Result result = InstanceLock::Result::failed;
        claim.lock = InstanceLock::tryAcquire(location.lockPath, result);
        if (result == InstanceLock::Result::acquired) {
            return claim;
        }
        if (result == InstanceLock::Result::failed) {
            claim.problem = texts::channelNotOpened(location.lockPath);
            return claim;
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
