#include "launch/app_delegate.hpp"

#include "model/app_model.hpp"
#include "welcome/welcome_window.hpp"

namespace kelvane {

void AppDelegate::applicationDidFinishLaunching() {
    if (!showsWelcomeAtLaunch(model_.isTrusted(), model_.onboarded())) {
        return;
    }
    const PlatformKind platform = model_.platform();
    const bool agentAnswersLater =
        platform == PlatformKind::kdeWayland || platform == PlatformKind::gnomeWayland;
    if (!model_.onboarded() || !agentAnswersLater) {
        welcome_.showWelcome();
        return;
    }
    // The state poll takes the agent's answer in meanwhile. The timer goes with the delegate.
    grace_.setSingleShot(true);
    QObject::connect(&grace_, &QTimer::timeout, [this] {
        if (showsWelcomeAtLaunch(model_.isTrusted(), model_.onboarded())) {
            welcome_.showWelcome();
        }
    });
    grace_.start(agentGrace_);
}

} // namespace kelvane
