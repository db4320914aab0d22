/*
 * Answers questions about window access and running applications from the state of the window
 * system's agent, and turns to the GNOME extension setup, where there is one, to install the
 * extension or tell how far it has come.
 */
#include "agent_window_access.hpp"

#include <unistd.h>

namespace kelvane {

AgentWindowAccess::AgentWindowAccess(std::shared_ptr<AgentWindowSystem> agent, Names names,
                                     std::shared_ptr<const GnomeExtensionSetup> gnomeSetup)
    : agent_(std::move(agent)), names_(std::move(names)), gnomeSetup_(std::move(gnomeSetup)) {}

std::optional<AccessSetupOutcome> AgentWindowAccess::requestAccessibility() {
    // Without a GNOME setup there is nothing to install, so no outcome is reported.
    if (!gnomeSetup_) {
        return std::nullopt;
    }
    return gnomeSetup_->install();
}

AccessSetup AgentWindowAccess::accessSetup() {
    if (!gnomeSetup_) {
        return AccessSetup::notApplicable;
    }
    // Connected, the agent is running whatever the files say; only the way there is asked.
    return agent_->isAgentConnected() ? AccessSetup::running : gnomeSetup_->state();
}

std::vector<RunningApplication> AgentWindowAccess::runningApplications() {
    const ProcessID ownPID = static_cast<ProcessID>(::getpid());
    std::vector<RunningApplication> apps;
    for (const AgentWindowSystem::Application& a : agent_->applications()) {
        // Leaves this program out of its own list.
        if (a.pid == ownPID) {
            continue;
        }
        RunningApplication app;
        // An application without an ID is still listed, but with neither bundle ID nor name.
        if (!a.applicationID.empty()) {
            app.bundleID = QString::fromStdString(a.applicationID);
            app.localizedName = names_(*app.bundleID);
        }
        app.regular = a.normal;
        apps.push_back(std::move(app));
    }
    return apps;
}

} // namespace kelvane
