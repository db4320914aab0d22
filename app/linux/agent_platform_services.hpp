// The platform services in a Wayland session served by a compositor agent: the Linux services
// for everything the session does not change (names, login item, sleep), while trust means the
// agent answers, the running applications are those behind the agent's windows, and screen,
// desktop and application changes are the agent's events.
#pragma once

#include "model/mailbox.hpp"
#include "platform/platform_services.hpp"

#include "kelvane/agent/agent_window_system.hpp"

#include <memory>

namespace kelvane {

class AgentPlatformServices final : public PlatformServices {
public:
    AgentPlatformServices(std::shared_ptr<PlatformServices> linuxServices,
                          std::shared_ptr<AgentWindowSystem> agent);
    ~AgentPlatformServices() override;

    PlatformKind kind() const override { return linux_->kind(); }
    std::vector<RunningApplication> runningApplications() override;
    std::optional<QString> installedApplicationName(const QString& bundleID) override {
        return linux_->installedApplicationName(bundleID);
    }
    bool isTrusted() override { return agent_->isAgentConnected(); }
    // The agent loads itself whenever the compositor is there; there is nothing to ask for.
    void requestAccessibility() override {}
    void openAccessibilitySettings() override {}
    LoginItemStatus loginItemStatus() override { return linux_->loginItemStatus(); }
    bool registerLoginItem() override { return linux_->registerLoginItem(); }
    bool unregisterLoginItem() override { return linux_->unregisterLoginItem(); }
    void openLoginItemsSettings() override { linux_->openLoginItemsSettings(); }
    QString bundlePath() override { return linux_->bundlePath(); }
    QString homeDirectory() override { return linux_->homeDirectory(); }
    std::optional<QString> shortVersionString() override { return linux_->shortVersionString(); }
    void activateApplication() override { linux_->activateApplication(); }
    QPixmap symbolPixmap(Symbol symbol, int pixels, const QColor& color) override {
        return linux_->symbolPixmap(symbol, pixels, color);
    }
    QIcon menuBarIcon(Symbol symbol) override { return linux_->menuBarIcon(symbol); }

private:
    std::shared_ptr<PlatformServices> linux_;
    std::shared_ptr<AgentWindowSystem> agent_;
    Mailbox* mailbox_; // a child: the agent's events, handed to the main thread
};

} // namespace kelvane
