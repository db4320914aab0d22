// Window access in a Wayland session served by a compositor agent: trusted while the agent
// answers, and the running applications are those behind the agent's windows. On GNOME the user
// installs the agent (a Shell extension) from the welcome window, and the setup says how far it
// has come; KWin's script loads itself, so there is nothing to ask for there.
#pragma once

#include "gnome_extension_setup.hpp"
#include "platform/window_access.hpp"

#include "kelvane/agent/agent_window_system.hpp"

#include <functional>
#include <memory>

namespace kelvane {

class AgentWindowAccess final : public WindowAccess {
public:
    // An installed application's name by its id, from the desktop entries.
    using Names = std::function<std::optional<QString>(const QString& applicationID)>;

    // `gnomeSetup` is the GNOME Shell extension's, absent where the agent loads itself (KWin).
    AgentWindowAccess(std::shared_ptr<AgentWindowSystem> agent, Names names,
                      std::shared_ptr<const GnomeExtensionSetup> gnomeSetup = nullptr);

    std::vector<RunningApplication> runningApplications() override;
    bool isTrusted() override { return agent_->isAgentConnected(); }
    // GNOME Shell's extension is installed and enabled, to start at the next login.
    std::optional<AccessSetupOutcome> requestAccessibility() override;
    AccessSetup accessSetup() override;

private:
    std::shared_ptr<AgentWindowSystem> agent_;
    Names names_;
    std::shared_ptr<const GnomeExtensionSetup> gnomeSetup_;
};

} // namespace kelvane
