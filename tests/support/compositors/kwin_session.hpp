// A private headless KWin (no Xwayland) with two virtual outputs named Virtual-0 and Virtual-1.
#pragma once

#include "headless_desktop.hpp"

namespace kelvane::test {

class KWinSession final : public HeadlessDesktop {
public:
    // What it runs from the machine: kwin_wayland, on a private bus.
    static std::vector<Tool> tools();
    static std::unique_ptr<KWinSession> start(std::string& error,
                                              Release release = Release::machine);

    AgentWindowSystem::Options agentOptions() const override;
    std::string secondOutput() const override { return "Virtual-1"; }
    bool setOutput(const std::string& name, bool enabled) override;
    // After crash(): KWin again on the same socket and bus, as after a restart of KWin.
    bool restart(std::string& error);

private:
    KWinSession() = default;
    bool launch(std::string& error);

    std::string kwin_ = "/usr/bin/kwin_wayland";
};

} // namespace kelvane::test
