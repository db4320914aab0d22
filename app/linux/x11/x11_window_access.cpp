/*
 * Answers questions about window access from the shared event watcher: its client list becomes the
 * list of running applications, and trust and reconnecting are passed straight on to it.
 */
#include "x11_window_access.hpp"

#include <unistd.h>

namespace kelvane {

X11WindowAccess::X11WindowAccess(std::shared_ptr<X11EventWatcher> watcher, Names names)
    : watcher_(std::move(watcher)), names_(std::move(names)) {}

std::vector<RunningApplication> X11WindowAccess::runningApplications() {
    const qint32 ownPID = static_cast<qint32>(::getpid());
    std::vector<RunningApplication> apps;
    for (const X11Application& client : watcher_->runningApplications()) {
        if (client.pid == ownPID) {
            continue;
        }
        RunningApplication app;
        // A client without an id is still listed, with neither id nor name set.
        if (!client.applicationID.empty()) {
            app.bundleID = QString::fromStdString(client.applicationID);
            app.localizedName = names_(*app.bundleID);
        }
        app.regular = client.regular;
        apps.push_back(std::move(app));
    }
    return apps;
}

bool X11WindowAccess::isTrusted() {
    return watcher_->isTrusted();
}

std::optional<AccessSetupOutcome> X11WindowAccess::requestAccessibility() {
    // Whether this worked is not reported here; the caller learns it from isTrusted().
    watcher_->ensureConnected();
    return std::nullopt;
}

} // namespace kelvane
