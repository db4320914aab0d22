/*
 * Drives the model's login item switch, the end of onboarding and the accessibility request
 * against scripted platform services, then checks the model's own state together with the calls
 * those services recorded. The login item's starting status and the outcome of a change are set
 * before makeModel(), so the model is built over the state it is meant to find. The table tests
 * build a new world for each row, so no status or recorded call carries over into the next one.
 */
#include "app_test_support.hpp"
#include "texts/texts.hpp"

#include <gmock/gmock.h>

namespace kelvane {
namespace {

using test::ModelWorld;

struct LoginCase {
    const char* name;
    bool on;
    LoginItemStatus before;
    // The result of whichever call the row makes, register or unregister.
    bool succeeds;
    // Reported after the call even when it failed: in "fails needing approval" the call fails and
    // the status still moves to requiresApproval.
    LoginItemStatus after;
    // Expected:
    bool launchAtLogin;
    const char* status; // "" for none
    bool opensLoginItems;
};

// The switch shows the status reported afterwards, not the request or the call's result. In "needs
// approval" registering succeeds, yet launchAtLogin() stays false because the status is
// requiresApproval; in "unregister fails" it stays true because the item is still enabled.
TEST(LoginItem, SwitchingFollowsWhatTheSystemReports) {
    const char* failed = "Couldn’t change the login item. Check Login Items in System Settings.";
    const char* approval = "Allow Kelvane under Login Items in System Settings.";
    const LoginCase cases[] = {
        {"register", true, LoginItemStatus::notRegistered, true, LoginItemStatus::enabled, true, "",
         false},
        {"needs approval", true, LoginItemStatus::notRegistered, true,
         LoginItemStatus::requiresApproval, false, approval, true},
        {"register fails", true, LoginItemStatus::notRegistered, false,
         LoginItemStatus::notRegistered, false, failed, false},
        // The approval message replaces the failure message.
        {"fails needing approval", true, LoginItemStatus::notRegistered, false,
         LoginItemStatus::requiresApproval, false, approval, true},
        {"unregister", false, LoginItemStatus::enabled, true, LoginItemStatus::notRegistered, false,
         "", false},
        {"unregister fails", false, LoginItemStatus::enabled, false, LoginItemStatus::enabled, true,
         failed, false},
        // Approval pending when switching off opens nothing.
        {"off while pending", false, LoginItemStatus::requiresApproval, true,
         LoginItemStatus::requiresApproval, false, "", false},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModelWorld world;
        world.services->loginStatus = c.before;
        world.services->registerSucceeds = c.succeeds;
        // Both directions get the same outcome and status, since c.on alone decides which of the
        // two calls the model makes.
        world.services->unregisterSucceeds = c.succeeds;
        world.services->statusAfterRegister = c.after;
        world.services->statusAfterUnregister = c.after;
        AppModel& model = world.makeModel();
        model.setLaunchAtLogin(c.on);
        EXPECT_EQ(model.launchAtLogin(), c.launchAtLogin);
        // The failure text holds a curly apostrophe, so it is decoded as UTF-8. An empty
        // expectation also matches a null QString, which Qt treats as equal to an empty one.
        EXPECT_EQ(model.status(), QString::fromUtf8(c.status));
        EXPECT_EQ(world.services->calls.contains(QStringLiteral("openLoginItemsSettings")),
                  c.opensLoginItems);
        // The change itself comes first, so System Settings can only be opened after it.
        EXPECT_EQ(world.services->calls.first(),
                  c.on ? QStringLiteral("register") : QStringLiteral("unregister"));
    }
}

TEST(LoginItem, LinuxSaysWhereTheAutostartEntryLives) {
    ModelWorld world(PlatformKind::x11);
    world.services->registerSucceeds = false;
    world.services->statusAfterRegister = LoginItemStatus::notRegistered;
    AppModel& model = world.makeModel();
    model.setLaunchAtLogin(true);
    EXPECT_EQ(model.status(), texts::loginItemChangeFailed(PlatformKind::x11));
    // Checked literally as well: if the shared text lost the path, the comparison above would
    // still pass.
    EXPECT_TRUE(model.status().contains(QStringLiteral("~/.config/autostart")));
}

struct OnboardingCase {
    const char* name;
    bool openAtLogin;
    const char* bundle;
    LoginItemStatus before;
    bool registers;
};

// Registering takes three things at once: the user wants it, the bundle is in Applications and the
// item is not enabled yet. Each refusing row breaks just one of them.
TEST(LoginItem, FinishingOnboardingRegistersOnlyWhenItCan) {
    const OnboardingCase cases[] = {
        {"wanted and installed", true, "/Applications/Kelvane.app", LoginItemStatus::notRegistered,
         true},
        {"not wanted", false, "/Applications/Kelvane.app", LoginItemStatus::notRegistered, false},
        {"outside Applications", true, "/Users/ada/Downloads/Kelvane.app",
         LoginItemStatus::notRegistered, false},
        {"already enabled", true, "/Applications/Kelvane.app", LoginItemStatus::enabled, false},
    };
    for (const OnboardingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModelWorld world;
        world.services->bundle = QString::fromUtf8(c.bundle);
        world.services->loginStatus = c.before;
        AppModel& model = world.makeModel();
        model.finishOnboarding(c.openAtLogin);
        // Onboarding ends and is stored in every row, whether or not anything was registered.
        EXPECT_TRUE(model.onboarded());
        EXPECT_EQ(world.settings.reread().value(QStringLiteral("onboarded")).toString(),
                  QStringLiteral("true"));
        EXPECT_EQ(world.services->calls.contains(QStringLiteral("register")), c.registers);
    }
}

TEST(LoginItem, AskingForAccessPromptsOnceAndChecksAgain) {
    ModelWorld world;
    AppModel& model = world.makeModel();
    const int queries = world.services->trustQueries;
    // Set once the model exists and the queries so far are counted, so the growing count below
    // shows that the request itself looked again.
    world.services->trusted = true;
    model.requestAccessibility();
    // Comparing the whole list also rules out a second prompt or any other recorded call.
    EXPECT_EQ(world.services->calls, QStringList{QStringLiteral("requestAccessibility")});
    EXPECT_GT(world.services->trustQueries, queries);
    EXPECT_TRUE(model.isTrusted());
    model.openAccessibilitySettings();
    EXPECT_EQ(world.services->calls.last(), QStringLiteral("openAccessibilitySettings"));
}

} // namespace
} // namespace kelvane
