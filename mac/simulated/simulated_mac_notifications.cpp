// The AppKit notifications of the simulated desktop: the one observer the seam sets, and the
// notifications a test posts to it.
#include "kelvane/mac/simulated_mac_desktop.hpp"

#include <utility>

namespace kelvane {

void SimulatedMacDesktop::observeWorkspace(std::function<void(WorkspaceNotification)> handler) {
    record("observeWorkspace", {handler ? "handler" : "null"});
    const std::lock_guard lock(observerMutex_);
    workspaceObserver_ = std::move(handler);
}

void SimulatedMacDesktop::postNotification(WorkspaceNotification notification) {
    // Run outside the lock, as the main queue runs a block: the handler may call back.
    deliveryOf(notification)();
}

std::function<void()> SimulatedMacDesktop::deliveryOf(WorkspaceNotification notification) {
    const std::lock_guard lock(observerMutex_);
    return [observer = workspaceObserver_, notification] {
        if (observer) {
            observer(notification);
        }
    };
}

} // namespace kelvane
