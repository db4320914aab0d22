#include "agent_platform_services.hpp"

#include <QMetaObject>
#include <QPointer>

#include <unistd.h>

namespace kelvane {

AgentPlatformServices::AgentPlatformServices(std::shared_ptr<PlatformServices> linux,
                                             std::shared_ptr<AgentWindowSystem> agent)
    : linux_(std::move(linux)), agent_(std::move(agent)) {
    // Direct, so the sleep handlers have finished before the sleep lock is released.
    connect(linux_.get(), &PlatformServices::willSleep, this, &PlatformServices::willSleep,
            Qt::DirectConnection);
    connect(linux_.get(), &PlatformServices::didWake, this, &PlatformServices::didWake,
            Qt::DirectConnection);
    // Events arrive on the agent's thread; the notifications belong to the main thread.
    QPointer<AgentPlatformServices> self(this);
    agent_->setEventHandler([self](AgentEvent event) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, event] {
                if (!self) {
                    return;
                }
                switch (event) {
                case AgentEvent::outputsChanged:
                    emit self->screenParametersChanged();
                    break;
                case AgentEvent::desktopChanged:
                    emit self->activeSpaceChanged();
                    break;
                case AgentEvent::windowsAdded:
                    emit self->applicationLaunched();
                    break;
                case AgentEvent::windowsRemoved:
                    emit self->applicationTerminated();
                    break;
                }
            },
            Qt::QueuedConnection);
    });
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
