// Platform services and window access whose world is scripted by a test: running applications,
// installed names, trust, the login item and where the program lies. Every call that asks the
// system to do something is recorded; sleep and wake are posted by emitting the signals.
#pragma once

#include "platform/platform_services.hpp"

#include <QHash>
#include <QStringList>

namespace kelvane {

class ScriptedPlatformServices final : public PlatformServices, public WindowAccess {
public:
    explicit ScriptedPlatformServices(PlatformKind kind = PlatformKind::macOS) : kind_(kind) {}

    // The world.
    std::vector<RunningApplication> running;
    QHash<QString, QString> installedNames;
    bool trusted = false;
    LoginItemStatus loginStatus = LoginItemStatus::notRegistered;
    // What registering and unregistering do: succeed or fail, and the status afterwards.
    bool registerSucceeds = true;
    LoginItemStatus statusAfterRegister = LoginItemStatus::enabled;
    bool unregisterSucceeds = true;
    LoginItemStatus statusAfterUnregister = LoginItemStatus::notRegistered;
    QString bundle = QStringLiteral("/Applications/Kelvane.app");
    QString home = QStringLiteral("/Users/ada");
    std::optional<QString> version = QStringLiteral("1.2");

    // What the shell asked for, in order: "requestAccessibility", "openAccessibilitySettings",
    // "register", "unregister", "openLoginItemsSettings", "activate".
    QStringList calls;
    int trustQueries = 0;
    int runningQueries = 0;

    PlatformKind kind() const override { return kind_; }
    std::vector<RunningApplication> runningApplications() override {
        ++runningQueries;
        return running;
    }
    std::optional<QString> installedApplicationName(const QString& bundleID) override;
    bool isTrusted() override;
    // Where Kelvane sets access up itself: what a request comes to, and the state then.
    std::optional<AccessSetupOutcome> setupOutcome;
    AccessSetup setup = AccessSetup::notApplicable;
    AccessSetup setupAfterRequest = AccessSetup::notApplicable;

    std::optional<AccessSetupOutcome> requestAccessibility() override {
        calls << QStringLiteral("requestAccessibility");
        if (setupOutcome) {
            setup = setupAfterRequest;
        }
        return setupOutcome;
    }
    AccessSetup accessSetup() override { return setup; }
    void openAccessibilitySettings() override {
        calls << QStringLiteral("openAccessibilitySettings");
    }
    LoginItemStatus loginItemStatus() override { return loginStatus; }
    bool registerLoginItem() override;
    bool unregisterLoginItem() override;
    void openLoginItemsSettings() override { calls << QStringLiteral("openLoginItemsSettings"); }
    QString bundlePath() override { return bundle; }
    QString homeDirectory() override { return home; }
    std::optional<QString> shortVersionString() override { return version; }
    void activateApplication() override { calls << QStringLiteral("activate"); }
    QPixmap symbolPixmap(Symbol symbol, int pixels, const QColor& color) override;
    QIcon menuBarIcon(Symbol symbol) override;

private:
    PlatformKind kind_;
};

} // namespace kelvane
