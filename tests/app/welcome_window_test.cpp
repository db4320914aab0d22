/*
 * Exercises the welcome window against a ModelWorld, whose services stand in for the system: tests
 * set what they report and read back the calls they recorded. The usual order is to set the
 * services, make the AppModel, build the WelcomeWindow and call showWelcome, after which view()
 * gives the widgets to inspect. Later changes to the services show up only after refreshState or a
 * button that leads to it. One test starts from AppDelegate instead, to check when a launch opens
 * the window.
 */
#include "app_test_support.hpp"
#include "launch/app_delegate.hpp"
#include "texts/texts.hpp"
#include "welcome/welcome_view.hpp"
#include "welcome/welcome_window.hpp"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gmock/gmock.h>

namespace kelvane {
namespace {

using test::ModelWorld;

// Every text the view shows, in order, from its visible labels, buttons and toggles.
QStringList visibleTexts(QWidget* root) {
    QStringList texts;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // Judged relative to root, so the result depends on which sections the view has hidden and
        // not on whether the window itself is on screen.
        if (!widget->isVisibleTo(root)) {
            continue;
        }
        // Labels without text are left out, while a button is listed whatever its text. Callers
        // only look for entries they expect, so an empty one does no harm.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            texts << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            texts << button->text();
        }
    }
    return texts;
}

// Covers the time before access is granted: creation on the first showWelcome, the look of the
// waiting state, its two buttons, and reuse of the dialog after closing.
TEST(WelcomeWindow, OpensOnceCentredInFrontInTheWaitingState) {
    ModelWorld world;
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    EXPECT_EQ(welcome.window(), nullptr);
    welcome.showWelcome();
    QDialog* window = welcome.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Welcome to Kelvane"));
    // An exact match: bringing the app to the front is the only service call that opening may
    // cause.
    EXPECT_EQ(world.services->calls, QStringList{QStringLiteral("activate")});
    EXPECT_EQ(window->width(), WelcomeView::width);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Allows for rounding of the centre points, one pixel in each direction.
    EXPECT_LE((window->frameGeometry().center() - screenCentre).manhattanLength(), 2);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()); // not resizable

    WelcomeView* view = welcome.view();
    EXPECT_TRUE(view->waitingSection()->isVisible());
    EXPECT_FALSE(view->grantedSection()->isVisible());
    EXPECT_EQ(view->defaultButton(), view->grantButton());
    EXPECT_TRUE(view->grantButton()->isDefault());
    EXPECT_EQ(view->grantButton()->text(), QString::fromUtf8("Grant Access…"));
    const QStringList texts = visibleTexts(window);
    EXPECT_TRUE(texts.contains(QStringLiteral("Windows go back where you left them.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Waiting for Accessibility access")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Open System Settings")));
    EXPECT_TRUE(texts.contains(QStringLiteral("One permission")));
    EXPECT_FALSE(view->notInstalledWarning()->isVisible());

    // Return asks for access; the buttons reach the model.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(world.services->calls.contains(QStringLiteral("requestAccessibility")));
    view->openSettingsButton()->click();
    // The request from the Return key is already recorded, so checking the last entry shows that
    // this click made a call of its own.
    EXPECT_EQ(world.services->calls.last(), QStringLiteral("openAccessibilitySettings"));

    // Showing it again brings back the same window.
    window->close();
    welcome.showWelcome();
    // Closing hides the dialog without destroying it, so a pointer taken earlier is still good.
    EXPECT_EQ(welcome.window(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST(WelcomeWindow, AGrantSwitchesToTheGrantedStateAndReturnFinishes) {
    ModelWorld world;
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    world.services->trusted = true;
    // The window is already open and learns of the grant only through this call.
    model.refreshState();
    WelcomeView* view = welcome.view();
    EXPECT_TRUE(view->grantedSection()->isVisible());
    EXPECT_FALSE(view->waitingSection()->isVisible());
    EXPECT_EQ(view->defaultButton(), view->doneButton());
    // Ticked without any click, which is why Return alone leads to a registration below.
    EXPECT_TRUE(view->openAtLoginToggle()->isChecked());
    EXPECT_TRUE(view->openAtLoginToggle()->isEnabled());
    EXPECT_TRUE(
        visibleTexts(welcome.window()).contains(QStringLiteral("Accessibility access granted")));

    // Return is sent to the dialog, not to Done, so this passes only if Done has become the
    // dialog's default button.
    QTest::keyClick(welcome.window(), Qt::Key_Return);
    EXPECT_TRUE(model.onboarded());
    EXPECT_TRUE(world.services->calls.contains(QStringLiteral("register")));
    EXPECT_TRUE(model.launchAtLogin());
    EXPECT_FALSE(welcome.window()->isVisible());
}

TEST(WelcomeWindow, DoneWithTheToggleOffRegistersNothing) {
    ModelWorld world;
    world.services->trusted = true;
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    // Starts from a ticked box, so one click declines. The pair of clicks on the text then cancel
    // each other out.
    welcome.view()->openAtLoginToggle()->click();
    EXPECT_FALSE(welcome.view()->openAtLogin());
    // The toggle's text works it too.
    QTest::mouseClick(welcome.view()->openAtLoginText(), Qt::LeftButton);
    EXPECT_TRUE(welcome.view()->openAtLogin());
    QTest::mouseClick(welcome.view()->openAtLoginText(), Qt::LeftButton);
    EXPECT_FALSE(welcome.view()->openAtLogin());
    // The choice survives closing and reopening.
    welcome.window()->close();
    welcome.showWelcome();
    EXPECT_FALSE(welcome.view()->openAtLogin());
    welcome.view()->doneButton()->click();
    EXPECT_TRUE(model.onboarded());
    // The refusal has to last through the reopened window up to Done, or a login item would be
    // registered against the user's wish.
    EXPECT_FALSE(world.services->calls.contains(QStringLiteral("register")));
}

// From a mounted volume the app is not installed, so a login item is out of the question;
// onboarding can still be finished.
TEST(WelcomeWindow, OutsideApplicationsItWarnsAndDoneRegistersNothing) {
    ModelWorld world;
    world.services->trusted = true;
    world.services->bundle = QStringLiteral("/Volumes/Kelvane/Kelvane.app");
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    WelcomeView* view = welcome.view();
    EXPECT_TRUE(view->notInstalledWarning()->isVisible());
    EXPECT_FALSE(view->openAtLoginToggle()->isEnabled());
    view->doneButton()->click();
    EXPECT_TRUE(model.onboarded());
    EXPECT_FALSE(world.services->calls.contains(QStringLiteral("register")));
}

// An item that is already on leaves nothing to choose. The toggle is greyed, and Done may neither
// add nor remove it.
TEST(WelcomeWindow, WithTheLoginItemOnTheToggleIsDisabledAndDoneLeavesItAlone) {
    ModelWorld world;
    world.services->trusted = true;
    world.services->loginStatus = LoginItemStatus::enabled;
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    EXPECT_FALSE(welcome.view()->openAtLoginToggle()->isEnabled());
    welcome.view()->doneButton()->click();
    EXPECT_FALSE(world.services->calls.contains(QStringLiteral("register")));
    EXPECT_FALSE(world.services->calls.contains(QStringLiteral("unregister")));
}

// Only Done finishes onboarding; closing the window, even with access granted, leaves the flag
// false.
TEST(WelcomeWindow, ClosingWithoutDoneLeavesOnboardingUnfinished) {
    ModelWorld world;
    world.services->trusted = true;
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    welcome.window()->close();
    EXPECT_FALSE(model.onboarded());
}

TEST(WelcomeWindow, OpensAtLaunchUntilAccessAndOnboardingAreBothThere) {
    struct Case {
        bool trusted, onboarded, opens;
    };
    // The full truth table, with false only where both facts hold. The plain function and a
    // simulated launch must agree on every row.
    for (const Case c : {Case{false, false, true}, Case{false, true, true}, Case{true, false, true},
                         Case{true, true, false}}) {
        EXPECT_EQ(showsWelcomeAtLaunch(c.trusted, c.onboarded), c.opens);
        ModelWorld world;
        world.services->trusted = c.trusted;
        world.settings.store->setValue(QStringLiteral("onboarded"), c.onboarded);
        AppModel& model = world.makeModel();
        WelcomeWindow welcome(model);
        AppDelegate delegate(model, welcome);
        delegate.applicationDidFinishLaunching();
        // window() stays null until showWelcome has run, so it tells whether the launch opened the
        // window.
        EXPECT_EQ(welcome.window() != nullptr, c.opens);
    }
}

TEST(WelcomeWindow, LinuxExplainsWhatASessionNeeds) {
    ModelWorld world(PlatformKind::x11);
    world.services->bundle = QStringLiteral("/usr/bin/Kelvane");
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    WelcomeView* view = welcome.view();
    // Null, not hidden: on X11 the view has no settings button, so callers must check before using
    // it.
    EXPECT_EQ(view->openSettingsButton(), nullptr);
    EXPECT_EQ(view->grantButton()->text(), QStringLiteral("Check Again"));
    const QStringList texts = visibleTexts(welcome.window());
    EXPECT_TRUE(texts.contains(texts::waitingHint(PlatformKind::x11)));
    EXPECT_TRUE(texts.contains(QStringLiteral("Waiting for an X11 window manager")));
    // Check Again notices a window manager that has started meanwhile.
    world.services->trusted = true;
    // The button rereads the state by itself, with no refreshState from the test.
    view->grantButton()->click();
    EXPECT_TRUE(view->grantedSection()->isVisible());
}

} // namespace
} // namespace kelvane
