#include "agent_platform_services.hpp"

#include <QMetaObject>

#include <unistd.h>

namespace kelvane {

AgentPlatformServices::AgentPlatformServices(std::shared_ptr<PlatformServices> linuxServices,
                                             std::shared_ptr<AgentWindowSystem> agent,
                                             std::shared_ptr<const GnomeExtensionSetup> gnomeSetup)
    : linux_(std::move(linuxServices)), agent_(std::move(agent)),
      gnomeSetup_(std::move(gnomeSetup)), mailbox_(new Mailbox(this)) {
    // Direct, so the sleep handlers have finished before the sleep lock is released.
    connect(linux_.get(), &PlatformServices::willSleep, this, &PlatformServices::willSleep,
            Qt::DirectConnection);
    connect(linux_.get(), &PlatformServices::didWake, this, &PlatformServices::didWake,
            Qt::DirectConnection);
    // Events arrive on the agent's thread; the notifications belong to the main thread.
    // The destructor takes the handler back before the mailbox (a child) goes, and the mailbox
    // drops what it has not delivered, so no call outlives this object.
    agent_->setEventHandler([this](AgentEvent event) {
        mailbox_->post([this, event] {
            switch (event) {
            case AgentEvent::outputsChanged:
                emit screenParametersChanged();
                break;
            case AgentEvent::desktopChanged:
                emit activeSpaceChanged();
                break;
            case AgentEvent::windowsAdded:
                emit applicationLaunched();
                break;
            case AgentEvent::windowsRemoved:
                emit applicationTerminated();
                break;
            }
        });
    });
}

AgentPlatformServices::~AgentPlatformServices() {
    agent_->setEventHandler({});
}

std::optional<AccessSetupOutcome> AgentPlatformServices::requestAccessibility() {
    if (!gnomeSetup_) {
        return std::nullopt;
    }
    return gnomeSetup_->install();
}

AccessSetup AgentPlatformServices::accessSetup() {
    if (!gnomeSetup_) {
        return AccessSetup::notApplicable;
    }
    // Connected, the agent is running whatever the files say; only the way there is asked.
    return agent_->isAgentConnected() ? AccessSetup::running : gnomeSetup_->state();
}

std::vector<RunningApplication> AgentPlatformServices::runningApplications() {
    const ProcessID ownPID = static_cast<ProcessID>(::getpid());
    std::vector<RunningApplication> apps;
    for (const AgentWindowSystem::Application& a : agent_->applications()) {
        if (a.pid == ownPID) {
            continue;
        }
        RunningApplication app;
        if (!a.applicationID.empty()) {
            app.bundleID = QString::fromStdString(a.applicationID);
            app.localizedName = linux_->installedApplicationName(*app.bundleID);
        }
        app.regular = a.normal;
        apps.push_back(std::move(app));
    }
    return apps;
}

} // namespace kelvane
