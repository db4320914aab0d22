/*
 * Shows the welcome window after launch when trust and onboarding state call for it.
 */
#include "app_delegate.hpp"

#include "app_model.hpp"
#include "welcome_window.hpp"

namespace kelvane {

void AppDelegate::applicationDidFinishLaunching() {
    if (showsWelcomeAtLaunch(model_.isTrusted(), model_.onboarded())) {
        welcome_.showWelcome();
    }
}

} // namespace kelvane
