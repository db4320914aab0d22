#include "launch/app_delegate.hpp"

#include "model/app_model.hpp"
#include "welcome/welcome_window.hpp"

namespace kelvane {

void AppDelegate::applicationDidFinishLaunching() {
    if (showsWelcomeAtLaunch(model_.isTrusted(), model_.onboarded())) {
        welcome_.showWelcome();
    }
}

} // namespace kelvane
