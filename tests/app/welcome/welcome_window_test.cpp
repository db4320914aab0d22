/*
 * Drives the welcome window from launch to the end of onboarding, on macOS and on the Linux
 * sessions. A typical test builds a ModelWorld, sets what its services report, makes the AppModel
 * and opens a WelcomeWindow on it, then reads the view's widgets, the model and the recorded
 * service calls. State changed after the model is made reaches the window through refreshState or
 * a button press. Some tests go through AppDelegate, KelvaneApp and the control handler to check
 * when the window opens, and the last one walks the accessibility tree.
 */
#include "app_test_support.hpp"
#include "control/model_control_handler.hpp"
#include "launch/app_delegate.hpp"
#include "launch/kelvane_app.hpp"
#include "menu/menu_content.hpp"
#include "texts/texts.hpp"
#include "welcome/welcome_view.hpp"
#include "welcome/welcome_window.hpp"

#include <QAccessible>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>

#include <algorithm>

#include <gmock/gmock.h>

namespace kelvane {
namespace {

using test::ModelWorld;

// Every text the view shows, in order, from its visible labels, buttons and toggles.
QStringList visibleTexts(QWidget* root) {
    QStringList texts;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if root did, so a section that is hidden
        // itself drops out together with everything in it.
        if (!widget->isVisibleTo(root)) {
            continue;
        }
        // An empty label fails this test and then the button cast as well, so it adds nothing.
        // QAbstractButton covers push buttons and check boxes alike, which is how the toggles get
        // in.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            texts << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            texts << button->text();
        }
    }
    return texts;
}

// Walks the window through its life before access is granted: not created until showWelcome, shown
// in the waiting state, answering its buttons, and kept when closed.
TEST(WelcomeWindow, OpensOnceCentredInFrontInTheWaitingState) {
    ModelWorld world;
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    // The dialog is made on demand. The launch tests below rely on this when they take a null
    // window() to mean that the welcome window was not opened.
    EXPECT_EQ(welcome.window(), nullptr);
    welcome.showWelcome();
    QDialog* window = welcome.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Welcome to Kelvane"));
    // Comparing the whole list, not just looking for one entry, also proves that merely opening
    // the window neither asks for access nor registers a login item.
    EXPECT_EQ(world.services->calls, QStringList{QStringLiteral("activate")});
    EXPECT_EQ(window->width(), WelcomeView::width);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // QRect::center rounds to whole pixels, so the two centres may differ by a pixel in x and one
    // in y; the Manhattan length of that is 2.
    EXPECT_LE((window->frameGeometry().center() - screenCentre).manhattanLength(), 2);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()); // not resizable

    WelcomeView* view = welcome.view();
    EXPECT_TRUE(view->waitingSection()->isVisible());
    EXPECT_FALSE(view->grantedSection()->isVisible());
    // The view's own idea of the default button and the dialog's flag are checked separately,
    // because it is Qt's flag that decides which button Return presses.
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
    // last() ties the entry to this click: the request made through Return is already in the list,
    // so the settings call has to come after it.
    EXPECT_EQ(world.services->calls.last(), QStringLiteral("openAccessibilitySettings"));

    // Showing it again brings back the same window.
    window->close();
    welcome.showWelcome();
    // The pointer stays the same because closing only hides the dialog. Code that holds on to
    // window() or view() across a close depends on that.
    EXPECT_EQ(welcome.window(), window);
    EXPECT_TRUE(window->isVisible());
}

// Access arrives while the window is open, so the view has to change sections in place, and the
// default button has to move from the grant button to Done.
TEST(WelcomeWindow, AGrantSwitchesToTheGrantedStateAndReturnFinishes) {
    ModelWorld world;
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    world.services->trusted = true;
    // Changing the service's answer does nothing by itself; refreshState makes the model read it
    // again and brings the open view up to date.
    model.refreshState();
    WelcomeView* view = welcome.view();
    EXPECT_TRUE(view->grantedSection()->isVisible());
    EXPECT_FALSE(view->waitingSection()->isVisible());
    EXPECT_EQ(view->defaultButton(), view->doneButton());
    // The toggle starts ticked for an installed app with no login item, so pressing Return without
    // touching anything registers one.
    EXPECT_TRUE(view->openAtLoginToggle()->isChecked());
    EXPECT_TRUE(view->openAtLoginToggle()->isEnabled());
    EXPECT_TRUE(
        visibleTexts(welcome.window()).contains(QStringLiteral("Accessibility access granted")));

    // One key press has to do all of Done's work: finish onboarding, register the login item and
    // hide the window.
    QTest::keyClick(welcome.window(), Qt::Key_Return);
    EXPECT_TRUE(model.onboarded());
    EXPECT_TRUE(world.services->calls.contains(QStringLiteral("register")));
    EXPECT_TRUE(model.launchAtLogin());
    EXPECT_FALSE(welcome.window()->isVisible());
}

TEST(WelcomeWindow, DoneWithTheToggleOffRegistersNothing) {
    ModelWorld world;
    // Set before the model is made, so the window can open in the granted state without a
    // refreshState call.
    world.services->trusted = true;
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    // The toggle starts ticked, so this click turns it off. The two text clicks below turn it on
    // and off again, leaving it off for the rest of the test.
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
    // Done still finishes onboarding here; declining the login item must not keep the user from
    // getting past the window.
    EXPECT_FALSE(world.services->calls.contains(QStringLiteral("register")));
}

// Running from a mounted volume does not count as installed. Access is granted and onboarding can
// finish, but the toggle is greyed and Done must not register a login item for that path.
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

// Done must act only on a real choice. With the item already enabled there is none to make, so it
// neither registers a second time nor removes what is there.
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

// Access alone does not finish onboarding. The flag stays false when the window is closed, which
// is what lets it open again at the next launch.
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
    // All four combinations are listed; only access together with finished onboarding keeps the
    // window shut. Each is checked twice, on the bare rule and then through a delegate whose model
    // gets the same two facts from the services and the settings store.
    for (const Case c : {Case{false, false, true}, Case{false, true, true}, Case{true, false, true},
                         Case{true, true, false}}) {
        EXPECT_EQ(showsWelcomeAtLaunch(c.trusted, c.onboarded), c.opens);
        ModelWorld world;
        world.services->trusted = c.trusted;
        // Stored before makeModel, so that the model starts with the flag as an earlier run would
        // have left it.
        world.settings.store->setValue(QStringLiteral("onboarded"), c.onboarded);
        AppModel& model = world.makeModel();
        WelcomeWindow welcome(model);
        AppDelegate delegate(model, welcome);
        delegate.applicationDidFinishLaunching();
        EXPECT_EQ(welcome.window() != nullptr, c.opens);
    }
}

// On a desktop whose agent answers a moment after the start, an onboarded user sees the window
// only when the agent has not answered by then; one not yet onboarded sees it at once.
TEST(WelcomeWindow, AnAgentIsGivenAMomentBeforeTheWindowOpens) {
    for (const PlatformKind kind : {PlatformKind::kdeWayland, PlatformKind::gnomeWayland}) {
        for (const bool answers : {true, false}) {
            SCOPED_TRACE(answers ? "the agent answers" : "no agent");
            ModelWorld world(kind);
            world.settings.store->setValue(QStringLiteral("onboarded"), true);
            AppModel& model = world.makeModel();
            WelcomeWindow welcome(model);
            // The grace period is short enough for a test and long enough that the check right
            // after launch still falls inside it.
            AppDelegate delegate(model, welcome, std::chrono::milliseconds(300));
            delegate.applicationDidFinishLaunching();
            // Holds whether or not the agent will answer: access is still missing here, and yet an
            // onboarded user must not see the window flash up at launch.
            EXPECT_EQ(welcome.window(), nullptr);
            world.services->trusted = answers;
            model.refreshState();
            if (answers) {
                // Waiting 400 ms outlasts the 300 ms grace period, so the window is absent because
                // access arrived in time, not because the timer is still running.
                QTest::qWait(400);
                EXPECT_EQ(welcome.window(), nullptr);
            } else {
                // Polls with a generous limit, since only the opening matters and a slow machine
                // may fire the timer late.
                EXPECT_TRUE(QTest::qWaitFor([&] { return welcome.window() != nullptr; }, 5000));
            }
        }
    }
    ModelWorld world(PlatformKind::gnomeWayland);
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    // With an hour's grace, a window that is there straight after launch cannot have come from the
    // timer. The store holds no onboarded flag in this world, which is the case that skips the
    // wait.
    AppDelegate delegate(model, welcome, std::chrono::hours(1));
    delegate.applicationDidFinishLaunching();
    EXPECT_NE(welcome.window(), nullptr);
}

// Without a tray to click (GNOME shows none unless an extension adds one; the offscreen platform
// has none either), the window is the way in: it opens at each launch until the user is done with
// it, and opening Kelvane again (the show command a second launch sends) brings it back.
TEST(WelcomeWindow, WithoutATrayTheWindowIsTheWayIn) {
    // The whole test rests on this. Where a tray exists the launches below may behave differently,
    // so it stops here instead of giving misleading failures.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    ModelWorld world(PlatformKind::gnomeWayland);
    world.services->bundle = QStringLiteral("/usr/bin/Kelvane");
    world.services->trusted = true;
    AppModel& model = world.makeModel();
    // A window that was opened and then closed still exists, so a non-null pointer is not enough;
    // it has to be visible too.
    const auto shown = [](KelvaneApp& app) {
        return app.welcome().window() != nullptr && app.welcome().window()->isVisible();
    };
    // Two launches share one model, each with its own KelvaneApp. The first ends without Done, so
    // the second must open the window again; pressing Done in the second is what ends the series.
    for (int launch = 0; launch < 2; ++launch) {
        KelvaneApp app(model);
        app.launch();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown(app); }, 2000)) << launch;
        if (launch == 1) {
            app.welcome().view()->doneButton()->click();
        }
    }
    ASSERT_TRUE(model.onboarded());

    KelvaneApp app(model);
    app.launch();
    // At the earlier launches the window was given time to appear. Running the pending events here
    // gives one that was merely queued a chance to show before its absence is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown(app));
    // The handler knows nothing of the window; it gets a callback. The callback captures app by
    // reference, so app has to outlive the handler, as the order of declaration ensures.
    control::ModelControlHandler handler(model, [&] { app.welcome().showWelcome(); });
    // Empty until the reply callback runs, so the assertion below tells a missing answer from one
    // with the wrong outcome. No events are processed in between: show has to open the window and
    // reply before handle returns.
    std::optional<control::Reply> reply;
    handler.handle(control::Request{control::Command::show, {}},
                   [&](const control::Reply& r) { reply = r; });
    EXPECT_TRUE(shown(app));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->outcome, control::Outcome::ok);
}

// On X11 there is no permission to grant and no settings page to open. The view therefore has no
// settings button at all, and the grant button becomes a way to look again.
TEST(WelcomeWindow, LinuxExplainsWhatASessionNeeds) {
    ModelWorld world(PlatformKind::x11);
    world.services->bundle = QStringLiteral("/usr/bin/Kelvane");
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    WelcomeView* view = welcome.view();
    EXPECT_EQ(view->openSettingsButton(), nullptr);
    EXPECT_EQ(view->grantButton()->text(), QStringLiteral("Check Again"));
    const QStringList texts = visibleTexts(welcome.window());
    EXPECT_TRUE(texts.contains(texts::waitingHint(PlatformKind::x11)));
    EXPECT_TRUE(texts.contains(QStringLiteral("Waiting for an X11 window manager")));
    // Check Again notices a window manager that has started meanwhile.
    world.services->trusted = true;
    // Nothing calls refreshState here, so the click itself has to make the model read the new
    // state.
    view->grantButton()->click();
    EXPECT_TRUE(view->grantedSection()->isVisible());
}

// Each Wayland desktop is told how to get to a working session: on Plasma and GNOME the agent in
// the compositor is what is awaited, and nothing there sends the user to X11; elsewhere an X11
// session is the way.
TEST(WelcomeWindow, EachWaylandDesktopSaysHowToGetThere) {
    // The label and the hint must both be on screen, the hint must contain the given phrase, and
    // pointsToX11 says whether X11 may be named anywhere.
    const struct {
        PlatformKind kind;
        const char* waiting;
        const char* hintMentions;
        bool pointsToX11;
    } cases[] = {
        {PlatformKind::kdeWayland, "Waiting for KWin", "log back in to Plasma", false},
        {PlatformKind::gnomeWayland, "Waiting for GNOME Shell", "GNOME Shell extension", false},
        {PlatformKind::otherWayland, "Waiting for an X11 session", "X11 (Xorg) session", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waiting);
        ModelWorld world(c.kind);
        world.services->bundle = QStringLiteral("/usr/bin/Kelvane");
        AppModel& model = world.makeModel();
        WelcomeWindow welcome(model);
        welcome.showWelcome();
        WelcomeView* view = welcome.view();
        EXPECT_EQ(view->openSettingsButton(), nullptr);
        const QStringList texts = visibleTexts(welcome.window());
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.waiting))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(texts::waitingHint(c.kind)));
        EXPECT_TRUE(texts::waitingHint(c.kind).contains(QString::fromUtf8(c.hintMentions)));
        // Searches everything visible and not just the hint, so a stray mention of X11 in a button
        // or heading on Plasma or GNOME fails too.
        const bool mentionsX11 = std::any_of(texts.begin(), texts.end(), [](const QString& text) {
            return text.contains(QStringLiteral("X11")) || text.contains(QStringLiteral("Xorg"));
        });
        EXPECT_EQ(mentionsX11, c.pointsToX11) << texts.join(u'|').toStdString();
        // The menu bar icon describes the same waiting state to assistive technology, so its label
        // is held to the same rule as the window.
        EXPECT_EQ(menuBarIcon(c.kind, false).accessibilityLabel.contains(QStringLiteral("X11")),
                  c.pointsToX11);
    }
    // Once the agent answers, Plasma says what it is connected to.
    ModelWorld world(PlatformKind::kdeWayland);
    world.services->trusted = true;
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    EXPECT_TRUE(visibleTexts(welcome.window()).contains(QStringLiteral("Connected to KWin")));
}

// On GNOME the button installs the Shell extension; the window says what came of it and, as the
// setup goes on, what to do next, until the extension answers.
TEST(WelcomeWindow, OnGnomeTheButtonInstallsTheExtensionAndSaysWhatCameOfIt) {
    ModelWorld world(PlatformKind::gnomeWayland);
    world.services->bundle = QStringLiteral("/usr/bin/Kelvane");
    // These three script the service: setup is the step it reports now, setupOutcome is what a
    // request comes back with, and setupAfterRequest is the step reported afterwards. A
    // default-made outcome reads as a successful installation, as the status text below shows.
    world.services->setup = AccessSetup::notSetUp;
    world.services->setupOutcome = AccessSetupOutcome{};
    world.services->setupAfterRequest = AccessSetup::awaitingLogin;
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    WelcomeView* view = welcome.view();
    EXPECT_EQ(view->grantButton()->text(), QStringLiteral("Install GNOME Shell Extension"));
    EXPECT_EQ(view->waitingHint()->text(),
              texts::waitingHint(PlatformKind::gnomeWayland, AccessSetup::notSetUp));
    // The note is for the result of a request, and none has been made yet.
    EXPECT_FALSE(view->setupNote()->isVisible());

    view->grantButton()->click();
    const QString installed =
        QStringLiteral("GNOME Shell extension installed — log out and back in to start it.");
    // The model keeps the outcome's words as its status even though the window leaves them out.
    EXPECT_EQ(model.status(), installed);
    // The hint for the new step says it all; the same words twice would be noise.
    EXPECT_EQ(view->waitingHint()->text(),
              texts::waitingHint(PlatformKind::gnomeWayland, AccessSetup::awaitingLogin));
    EXPECT_FALSE(view->setupNote()->isVisible());
    // Installed, the button no longer offers the install as the next step, and Return does not
    // press it.
    EXPECT_EQ(view->grantButton()->text(), QStringLiteral("Install Again"));
    EXPECT_FALSE(view->grantButton()->isDefault());
    // Neither button is the default now: installing again would not help, and Done belongs to the
    // granted state. A null default button is thus a valid state of the view.
    EXPECT_EQ(view->defaultButton(), nullptr);

    // Logged in again, but switched off in the Extensions app: the state poll notices.
    world.services->setup = AccessSetup::switchedOff;
    // No button is pressed; the step changed outside the app, and the hint must follow it through
    // a refresh alone.
    model.refreshState();
    EXPECT_THAT(view->waitingHint()->text().toStdString(), testing::HasSubstr("Extensions app"));

    // A failure is said as one, with what failed.
    world.services->setupOutcome = AccessSetupOutcome{AccessSetupOutcome::Result::notWritten, false,
                                                      QStringLiteral("cannot create /x")};
    // A failed write leaves the setup where it began, so the hint goes back to the first step and
    // cannot tell the user what went wrong. That is why the note has to appear this time.
    world.services->setupAfterRequest = AccessSetup::notSetUp;
    view->grantButton()->click();
    EXPECT_TRUE(view->setupNote()->isVisible());
    EXPECT_EQ(view->setupNote()->text(),
              QStringLiteral("Couldn’t write the GNOME Shell extension (cannot create /x)."));

    world.services->trusted = true;
    model.refreshState();
    EXPECT_TRUE(view->grantedSection()->isVisible());
    EXPECT_TRUE(
        visibleTexts(welcome.window()).contains(QStringLiteral("Connected to GNOME Shell")));
}

// Every step of the GNOME setup and every outcome has words of its own, and only a real
// installation says it is installed.
TEST(WelcomeWindow, EachStepOfTheGnomeSetupHasItsOwnWords) {
    QStringList hints;
    for (const AccessSetup setup : {AccessSetup::notSetUp, AccessSetup::awaitingLogin,
                                    AccessSetup::switchedOff, AccessSetup::running}) {
        // The hints are gathered in the order of the enum values listed above, which the index
        // below depends on.
        hints << texts::waitingHint(PlatformKind::gnomeWayland, setup);
    }
    hints.removeDuplicates();
    // Four left after removing duplicates means that all four differ. Since removeDuplicates keeps
    // the order of first occurrences, index 1 is then still the awaitingLogin hint.
    EXPECT_EQ(hints.size(), 4);
    EXPECT_THAT(hints[1].toStdString(), testing::HasSubstr("Log out and back in"));
    // Other desktops keep their words whatever the setup.
    EXPECT_EQ(texts::waitingHint(PlatformKind::otherWayland, AccessSetup::awaitingLogin),
              texts::waitingHint(PlatformKind::otherWayland));

    using Result = AccessSetupOutcome::Result;
    // The fields of an outcome are the result, a flag that here adds the words about extensions
    // being switched on again, and a detail such as a version, a schema name or an error, which
    // has to turn up inside the sentence.
    const struct {
        AccessSetupOutcome outcome;
        const char* says;
    } cases[] = {
        {{Result::installed, false, {}}, "installed — log out and back in"},
        {{Result::installed, true, {}}, "extensions switched on again"},
        {{Result::noShellVersion, false, {}}, "version couldn’t be read"},
        {{Result::shellTooOld, false, QStringLiteral("43")}, "GNOME Shell 43 or later"},
        {{Result::noShellSettings, false, QStringLiteral("org.gnome.shell")},
         "settings (org.gnome.shell) aren’t installed"},
        {{Result::notWritten, false, QStringLiteral("cannot write /e/peer.json")},
         "(cannot write /e/peer.json)"},
        {{Result::settingsNotWritten, false, {}}, "couldn’t be changed to switch it on"},
    };
    for (const auto& c : cases) {
        const std::string text = texts::accessSetupOutcome(c.outcome).toStdString();
        EXPECT_THAT(text, testing::HasSubstr(c.says));
        // Compares two truths, so it works both ways: both installed rows must tell the user to
        // log out and back in, and no failure may, since logging out would not help there.
        EXPECT_EQ(text.find("log out and back in to start it") != std::string::npos,
                  c.outcome.result == Result::installed)
            << text;
    }
}

// The toggle plays two parts: enabled, it holds the user's choice; greyed, it shows the actual
// state of the login item. The test declines first, then changes the state around that choice and
// checks that it is never overwritten.
TEST(WelcomeWindow, AGreyedLoginToggleShowsWhatIsReallySo) {
    ModelWorld world;
    world.services->trusted = true;
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    QCheckBox* toggle = welcome.view()->openAtLoginToggle();
    toggle->click(); // the user declines
    EXPECT_FALSE(welcome.view()->openAtLogin());

    struct Step {
        const char* name;
        QString bundle;
        LoginItemStatus login;
        bool enabled;
        bool checked;
    };
    const QString installed = QStringLiteral("/Applications/Kelvane.app");
    const QString elsewhere = QStringLiteral("/Users/me/Downloads/Kelvane.app");
    // The order matters. The first step ticks the box to show the enabled item, so the second
    // proves that the earlier refusal was remembered apart from the tick and comes back once the
    // toggle is usable.
    const Step steps[] = {
        {"login item turned on elsewhere", installed, LoginItemStatus::enabled, false, true},
        {"and off again: the user's choice", installed, LoginItemStatus::notRegistered, true,
         false},
        {"not installed: no login item can be", elsewhere, LoginItemStatus::notRegistered, false,
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        world.services->bundle = step.bundle;
        world.services->loginStatus = step.login;
        model.refreshState();
        welcome.view()->refresh();
        EXPECT_EQ(toggle->isEnabled(), step.enabled);
        EXPECT_EQ(toggle->isChecked(), step.checked);
        // In the first step the box is ticked while openAtLogin() stays false; taking the tick for
        // a choice would make Done act on something the user never asked for.
        EXPECT_FALSE(welcome.view()->openAtLogin()) << "showing the state is no choice";
    }

    // Not installed and never declined: greyed and unticked, as the menu shows it.
    ModelWorld fresh;
    fresh.services->trusted = true;
    fresh.services->bundle = elsewhere;
    AppModel& other = fresh.makeModel();
    WelcomeWindow second(other);
    second.showWelcome();
    EXPECT_FALSE(second.view()->openAtLoginToggle()->isEnabled());
    // An untouched toggle is ticked when the app is installed, so the missing tick here comes from
    // the location and not from a refusal.
    EXPECT_FALSE(second.view()->openAtLoginToggle()->isChecked());
}

// Every element assistive technology is told about under `root`: role and name, depth first.
void collect(QAccessibleInterface* element, std::vector<std::pair<QAccessible::Role, QString>>& out,
             std::vector<QAccessibleInterface*>& all) {
    // Returning here prunes the whole subtree, so the hidden waiting section and its children
    // never reach the lists.
    if (element->state().invisible) {
        return;
    }
    // Both vectors grow together, so an index means the same element in each. The interfaces
    // belong to Qt's accessibility cache and must not be deleted.
    out.emplace_back(element->role(), element->text(QAccessible::Name));
    all.push_back(element);
    for (int i = 0; i < element->childCount(); ++i) {
        // Qt may return null for a child index, and such a gap is skipped.
        if (QAccessibleInterface* child = element->child(i)) {
            collect(child, out, all);
        }
    }
}

TEST(WelcomeWindow, IconsAndTheirTextsAreReadAsOneElement) {
    ModelWorld world;
    // Granted access together with a location outside Applications puts both icon rows, the
    // granted line and the warning, on screen at once.
    world.services->trusted = true;
    world.services->bundle = QStringLiteral("/Volumes/Kelvane/Kelvane.app"); // with the warning
    AppModel& model = world.makeModel();
    WelcomeWindow welcome(model);
    welcome.showWelcome();
    std::vector<std::pair<QAccessible::Role, QString>> elements;
    std::vector<QAccessibleInterface*> all;
    // The window has to be shown first: collect stops at an invisible root, and the lists would
    // stay empty.
    collect(QAccessible::queryAccessibleInterface(welcome.view()), elements, all);

    // Counts the elements passed so far, so a failure message tells where in the walk the stray
    // image was found.
    int named = 0;
    for (const auto& [role, name] : elements) {
        EXPECT_NE(role, QAccessible::Graphic) << "an image read on its own, beside " << named;
        ++named;
    }
    // Finds the element with a given name and insists that there is exactly one, since a second
    // would be read out twice. The count check does not stop the test, so callers must still test
    // the result for null.
    const auto once = [&](const QString& name) {
        int count = 0;
        QAccessibleInterface* found = nullptr;
        for (QAccessibleInterface* element : all) {
            if (element->text(QAccessible::Name) == name) {
                ++count;
                found = element;
            }
        }
        EXPECT_EQ(count, 1) << name.toStdString();
        return found;
    };
    const PlatformKind mac = PlatformKind::macOS;
    for (const QString& text : {texts::accessGranted(mac), texts::notInstalledWarning(mac)}) {
        QAccessibleInterface* element = once(text);
        ASSERT_NE(element, nullptr);
        // No children means that the icon and the label are not offered separately; the row is one
        // element named by its text.
        EXPECT_EQ(element->childCount(), 0);
    }
    QAccessibleInterface* point = once(texts::pointForgetTitle());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->childCount(), 0);
    // The title is the element's name and the detail its description, so a screen reader gets both
    // from a single stop.
    EXPECT_EQ(point->text(QAccessible::Description), texts::pointForgetDetail());
}

} // namespace
} // namespace kelvane
