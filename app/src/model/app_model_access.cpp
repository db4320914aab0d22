// The Accessibility permission (on Linux: a reachable X server with an EWMH window manager, or
// the compositor's agent answering, with the GNOME Shell extension's setup), the login item, and
// the end of onboarding.
#include "model/app_model.hpp"

#include "platform/install_location.hpp"
#include "texts/texts.hpp"

namespace kelvane {

bool AppModel::isInApplicationsFolder() const {
    return kelvane::isInApplicationsFolder(services_->kind(), services_->bundlePath(),
                                           services_->homeDirectory());
}

void AppModel::refreshState() {
    // Only real changes are assigned, so an unchanged state re-renders nothing.
    const bool trusted = access_->isTrusted();
    // Asked only while not trusted, when the welcome window shows the way there.
    const AccessSetup setup = trusted ? accessSetup_ : access_->accessSetup();
    const bool setupChanged = setup != accessSetup_;
    accessSetup_ = setup;
    if (trusted != isTrusted_) {
        setIsTrusted(trusted);
    } else if (setupChanged) {
        emit changed();
    }
    const bool enabled = services_->loginItemStatus() == LoginItemStatus::enabled;
    if (enabled != launchAtLogin_) {
        setLaunchAtLoginField(enabled);
    }
}

void AppModel::setLaunchAtLogin(bool on) {
    const bool succeeded = on ? services_->registerLoginItem() : services_->unregisterLoginItem();
    if (!succeeded) {
        setStatus(texts::loginItemChangeFailed(services_->kind()));
    }
    if (on && services_->loginItemStatus() == LoginItemStatus::requiresApproval) {
        setStatus(texts::loginItemNeedsApproval());
        services_->openLoginItemsSettings();
    }
    // The toggle shows what the system holds now, so a refused change springs back.
    setLaunchAtLoginField(services_->loginItemStatus() == LoginItemStatus::enabled);
}

void AppModel::requestAccessibility() {
    if (const std::optional<AccessSetupOutcome> outcome = access_->requestAccessibility()) {
        // On the status line, like any outcome; in the welcome window only when it says more
        // than the hint for the new state (a failure, or extensions switched on again).
        const QString text = texts::accessSetupOutcome(*outcome);
        const bool plainInstall = outcome->result == AccessSetupOutcome::Result::installed &&
                                  !outcome->userExtensionsSwitchedOn;
        accessSetupNote_ = plainInstall ? QString() : text;
        setStatus(text);
    }
    // A grant made without a prompt (or, on Linux, a window manager that has just started) is
    // shown at once instead of at the next poll.
    refreshState();
}

void AppModel::openAccessibilitySettings() {
    services_->openAccessibilitySettings();
}

void AppModel::finishOnboarding(bool openAtLogin) {
    settings_.setOnboarded(true);
    if (openAtLogin && isInApplicationsFolder() && !launchAtLogin_) {
        setLaunchAtLogin(true);
    }
}

} // namespace kelvane
