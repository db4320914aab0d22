// The platform services in a Wayland session served by a compositor agent: the Linux services
// for everything the session does not change (names, login item, sleep), while trust means the
// agent answers, the running applications are those behind the agent's windows, and screen,
// desktop and application changes are the agent's events. On GNOME the user installs the agent
// (a Shell extension) from the welcome window, and the setup says how far it has come.
#pragma once

#include "gnome_extension_setup.hpp"
#include "model/mailbox.hpp"
#include "platform/platform_services.hpp"

#include "kelvane/agent/agent_window_system.hpp"

#include <memory>

namespace kelvane {

class AgentPlatformServices final : public PlatformServices {
public:
    // `gnomeSetup` is the GNOME Shell extension's, absent where the agent loads itself (KWin).
    AgentPlatformServices(std::shared_ptr<PlatformServices> linuxServices,
                          std::shared_ptr<AgentWindowSystem> agent,
                          std::shared_ptr<const GnomeExtensionSetup> gnomeSetup = nullptr);
    ~AgentPlatformServices() override;

    PlatformKind kind() const override { return linux_->kind(); }
    std::vector<RunningApplication> runningApplications() override;
    std::optional<QString> installedApplicationName(const QString& bundleID) override {
        return linux_->installedApplicationName(bundleID);
    }
    bool isTrusted() override { return agent_->isAgentConnected(); }
    // A KWin script loads itself whenever KWin is there, so there is nothing to ask for; GNOME
    // Shell's extension is installed and enabled, to start at the next login.
    std::optional<AccessSetupOutcome> requestAccessibility() override;
    AccessSetup accessSetup() override;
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
    std::shared_ptr<const GnomeExtensionSetup> gnomeSetup_;
    Mailbox* mailbox_; // a child: the agent's events, handed to the main thread
};

} // namespace kelvane
