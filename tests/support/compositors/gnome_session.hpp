// A private headless GNOME Shell on Wayland (no X11) with two virtual monitors, Meta-0 and
// Meta-1, its own session and system buses, and Kelvane's extension installed and enabled in its
// private data and settings folders before it starts, as a login would find them.
#pragma once

#include "headless_desktop.hpp"

namespace kelvane::test {

class GnomeSession final : public HeadlessDesktop {
public:
    // What it runs from the machine: gnome-shell and gdbus, on private buses.
    static std::vector<Tool> tools();
    // What the Debian 13 root's shell needs of the machine: gdbus to set its monitors.
    static std::vector<Tool> toolsBeside();
    // The extension trusts `kelvaneExecutable`; empty: this test program.
    static std::unique_ptr<GnomeSession> start(std::string& error,
                                               const std::string& kelvaneExecutable = {},
                                               Release release = Release::machine);
    ~GnomeSession() override;

    AgentWindowSystem::Options agentOptions() const override;
    std::string secondOutput() const override { return "Meta-1"; }
    bool setOutput(const std::string& name, bool enabled) override;

    // Switches the extension off or on in the running shell, as the Extensions app does.
    bool setExtensionEnabled(bool enabled);
    // Both outputs on, the second one left of the first when `swapped`, as the display settings
    // apply an arrangement; true when the shell applied it.
    bool arrangeOutputs(bool swapped);
    // Writes the extension's files again, trusting another program (empty: this one).
    bool reinstallExtension(const std::string& kelvaneExecutable);
    int shellMajor() const { return shellMajor_; }
    const std::string& systemBusAddress() const { return systemBus_->address(); }
    // XDG_DATA_HOME and XDG_CONFIG_HOME of the session (the extension and its settings).
    std::string dataHome() const { return folder_ + "/data"; }
    std::string configHome() const { return folder_ + "/config"; }

private:
    GnomeSession() = default;
    // Waits for the overview the shell opens at start and closes it.
    bool leaveOverview(std::string& error);
    // The answer of a `gdbus call` on this session's bus, or empty when it failed.
    std::string gdbusCall(const std::string& destination, const std::string& path,
                          const std::string& method, const std::vector<std::string>& arguments);

    std::unique_ptr<PrivateSessionBus> systemBus_;
    int shellMajor_ = 0;
    int ownLock_ = -1; // the stand-in instance lock this test program holds
};

} // namespace kelvane::test
