/*
 * Turns status values, platform kinds and setup results into the sentences shown in the status
 * line, the menu and the welcome window. Each function looks its text up when called and returns a
 * fresh string, keeping no state, so a language installed later takes effect on the next call and
 * strings already handed out stay as they were. Wording is chosen first, by a switch or by onMac,
 * then the lookup fills in a count where there is one, and last .arg puts in times, paths or
 * versions. The English literal is itself the lookup key, so a reworded literal shows in English
 * until the translations carry the new one.
 */
#include "texts/texts.hpp"

#include "texts/text_helpers.hpp"

#include <QCoreApplication>

namespace kelvane::texts {

// Every lookup names the context "Kelvane" and its text literally, in the form Qt's lupdate
// extracts (a helper taking the text as a parameter would hide it from lupdate). Counts go
// through "%n", so a translation can give each plural form its own wording.

using detail::countForPlural;
using detail::onMac;

// Counts are limited to 0 through the largest int before the lookup, so 5,000,000,000 would show
// as 2,147,483,647 and -1 as 0. The lower bound matters because Qt takes a negative count to mean
// that none was given, and would leave "%n" standing in the text.
QString layoutSaved(const QString& time, std::int64_t windows) {
    // The nullptr fills the disambiguation parameter, which has to be passed to reach the count
    // after it. translate replaces "%n" before .arg replaces "%1", so nothing inside the time text
    // can be taken for the count marker.
    return QCoreApplication::translate("Kelvane", "Layout saved at %1 (windows: %n)", nullptr,
                                       countForPlural(windows))
        .arg(time);
}

// statusText calls this for a nonzero number of moves and uses alreadyInPlace for zero, so the
// sentence "windows moved: 0" doesn't appear in the status line.
QString restored(const QString& time, std::int64_t moved) {
    return QCoreApplication::translate("Kelvane", "Restored at %1 (windows moved: %n)", nullptr,
                                       countForPlural(moved))
        .arg(time);
}

// Carries no count, so the lookup needs no plural form and only the time is filled in.
QString alreadyInPlace(const QString& time) {
    return QCoreApplication::translate("Kelvane", "Everything was already in place (%1)").arg(time);
}

// Wraps a line that is already translated and filled in, from restored or alreadyInPlace, so it
// has to be called last. With no translation, a time of "9:41 AM", 3 moved and 2 stayed, the
// result is "Restored at 9:41 AM (windows moved: 3); windows that stayed where they were: 2".
// statusText calls it only when the number that stayed is above zero.
QString windowsStayed(const QString& restoreLine, std::int64_t stayed) {
    // The finished restore line goes in as "%1" after this lookup has put in its own count, so the
    // two counts can't mix: the moved count was already turned into digits by the earlier call.
    return QCoreApplication::translate("Kelvane", "%1; windows that stayed where they were: %n",
                                       nullptr, countForPlural(stayed))
        .arg(restoreLine);
}

QString nothingSaved() {
    // The adjacent literals join into one key before the lookup, so the space at the end of a
    // piece is part of the text. Dropping it would run two words together and also miss the
    // existing translation.
    return QCoreApplication::translate(
        "Kelvane", "Nothing saved for these displays yet. Arrange your windows and Kelvane will "
                   "remember them.");
}

// statusText falls back to this for an event that is not a save, a failed save, a restore or a
// missing layout.
QString stillSettling() {
    return QCoreApplication::translate("Kelvane",
                                       "Displays are still settling. Try again in a moment.");
}

QString couldNotReadWindows() {
    // The curly apostrophe is part of the key, and Qt reads source texts as UTF-8. Typing a
    // straight one instead makes a different key, which no longer matches the translation.
    return QCoreApplication::translate("Kelvane", "Couldn’t read any windows.");
}

QString noWindowsToSave() {
    return QCoreApplication::translate("Kelvane", "There were no windows to save.");
}

QString couldNotSave(SaveOutcome cause) {
    // Without a default label, a compiler that checks enum switches can point here when a new
    // SaveOutcome is added. Until it gets its own case, such a value leaves the switch and gets
    // the general sentence at the end.
    switch (cause) {
    case SaveOutcome::diskFull:
        return QCoreApplication::translate("Kelvane",
                                           "Couldn’t save the layout: the disk is full.");
    case SaveOutcome::readOnly:
        return QCoreApplication::translate("Kelvane",
                                           "Couldn’t save the layout: the disk is read-only.");
    case SaveOutcome::noPermission:
        return QCoreApplication::translate(
            "Kelvane", "Couldn’t save the layout: Kelvane isn’t allowed to write to its folder.");
    case SaveOutcome::blocked:
        return QCoreApplication::translate(
            "Kelvane",
            "Couldn’t save the layout: another file or folder is in the way in Kelvane’s "
            "folder.");
    // These two have no cause to name: written is not a failure, and failed says nothing more
    // exact. Both end at the general sentence, so the function returns a usable text even when
    // called with written.
    case SaveOutcome::written:
    case SaveOutcome::failed:
        break;
    }
    return QCoreApplication::translate("Kelvane", "Couldn’t save the layout.");
}

// onMac is true for macOS alone, so the X11 kind and the three Wayland kinds share the second
// wording. The autostart path is fixed text and not the folder actually in use.
QString loginItemChangeFailed(PlatformKind kind) {
    return onMac(kind)
               ? QCoreApplication::translate(
                     "Kelvane",
                     "Couldn’t change the login item. Check Login Items in System Settings.")
               : QCoreApplication::translate(
                     "Kelvane", "Couldn’t change the login item. Check that your autostart folder "
                                "(~/.config/autostart) can be written.");
}

QString loginItemNeedsApproval() {
    return QCoreApplication::translate("Kelvane",
                                       "Allow Kelvane under Login Items in System Settings.");
}

// The meaning of outcome.detail depends on the result: the lowest GNOME Shell version for
// shellTooOld, the name of the missing settings for noShellSettings, and what goes in the brackets
// for notWritten. The other results leave it unread, so whoever fills the outcome has to set it
// for these three.
QString accessSetupOutcome(const AccessSetupOutcome& outcome) {
    using Result = AccessSetupOutcome::Result;
    switch (outcome.result) {
    case Result::installed:
        // The flag is read for this result alone. It adds that extensions as a whole were switched
        // on again, a change to the user's own settings that goes beyond installing this
        // extension; both wordings ask for a new login.
        return outcome.userExtensionsSwitchedOn
                   ? QCoreApplication::translate(
                         "Kelvane", "GNOME Shell extension installed, and extensions switched on "
                                    "again in GNOME Shell’s settings — log out and back in to "
                                    "start it.")
                   : QCoreApplication::translate(
                         "Kelvane",
                         "GNOME Shell extension installed — log out and back in to start it.");
    case Result::noShellVersion:
        return QCoreApplication::translate("Kelvane",
                                           "Couldn’t install the GNOME Shell extension: GNOME "
                                           "Shell’s version couldn’t be read.");
    case Result::shellTooOld:
        return QCoreApplication::translate(
                   "Kelvane",
                   "Couldn’t install the GNOME Shell extension: it needs GNOME Shell %1 or later.")
            .arg(outcome.detail);
    case Result::noShellSettings:
        return QCoreApplication::translate("Kelvane",
                                           "Couldn’t install the GNOME Shell extension: GNOME "
                                           "Shell’s settings (%1) aren’t installed.")
            .arg(outcome.detail);
    case Result::notWritten:
        return QCoreApplication::translate("Kelvane",
                                           "Couldn’t write the GNOME Shell extension (%1).")
            .arg(outcome.detail);
    // Told apart from notWritten because here the extension itself is in place and only switching
    // it on failed. It shares the closing return with any value that has no case of its own.
    case Result::settingsNotWritten:
        break;
    }
    return QCoreApplication::translate(
        "Kelvane", "The GNOME Shell extension is installed, but GNOME Shell’s settings couldn’t "
                   "be changed to switch it on.");
}

QString gnomeExtensionDescription() {
    return QCoreApplication::translate(
        "Kelvane",
        "Lets Kelvane read where windows are and move them back after displays come and go.");
}

// Has a single wording for everything but macOS, unlike grantAccessButton, which also tells GNOME
// apart and looks at how far the setup has come.
QString grantAccessItem(PlatformKind kind) {
    return onMac(kind) ? QCoreApplication::translate("Kelvane", "Grant Accessibility Access…")
                       : QCoreApplication::translate("Kelvane", "Set Up Window Access…");
}

QString saveLayoutNow() {
    return QCoreApplication::translate("Kelvane", "Save Layout Now");
}
QString restoreLayoutNow() {
    return QCoreApplication::translate("Kelvane", "Restore Layout Now");
}
QString restoreAutomatically() {
    return QCoreApplication::translate("Kelvane", "Restore Automatically");
}
QString excludedApps() {
    return QCoreApplication::translate("Kelvane", "Excluded Apps");
}
QString openAtLogin() {
    return QCoreApplication::translate("Kelvane", "Open at Login");
}
QString howKelvaneWorks() {
    return QCoreApplication::translate("Kelvane", "How Kelvane Works");
}
QString version(const QString& appVersion) {
    return QCoreApplication::translate("Kelvane", "Version %1").arg(appVersion);
}
QString quitKelvane() {
    return QCoreApplication::translate("Kelvane", "Quit Kelvane");
}
QString iconLabelTrusted() {
    return QCoreApplication::translate("Kelvane", "Kelvane");
}

// The closing sentence belongs to otherWayland here, whereas in waitingForAccess and waitingHint
// it is the X11 wording that comes last. Check which kind breaks out of the switch before changing
// a closing return.
QString iconLabelUntrusted(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::macOS:
        return QCoreApplication::translate("Kelvane", "Kelvane needs Accessibility access");
    case PlatformKind::x11:
        return QCoreApplication::translate("Kelvane", "Kelvane needs an X11 window manager");
    case PlatformKind::kdeWayland:
        return QCoreApplication::translate("Kelvane", "Kelvane is waiting for KWin");
    case PlatformKind::gnomeWayland:
        return QCoreApplication::translate("Kelvane", "Kelvane is waiting for GNOME Shell");
    case PlatformKind::otherWayland:
        break;
    }
    return QCoreApplication::translate("Kelvane", "Kelvane needs an X11 session");
}

QString welcomeTitle() {
    return QCoreApplication::translate("Kelvane", "Welcome to Kelvane");
}
QString headline() {
    return QCoreApplication::translate("Kelvane", "Windows go back where you left them.");
}

// Both versions are whole sentences instead of one with the word for the machine filled in, so a
// translation can fit its grammar around "Mac" and "computer" separately.
QString subheadline(PlatformKind kind) {
    return onMac(kind)
               ? QCoreApplication::translate(
                     "Kelvane", "After your Mac wakes or a display reconnects, Kelvane moves your "
                                "windows back. Nothing to learn.")
               : QCoreApplication::translate(
                     "Kelvane", "After your computer wakes or a display reconnects, Kelvane moves "
                                "your windows back. Nothing to learn.");
}

QString pointPermissionTitle(PlatformKind kind) {
    return onMac(kind) ? QCoreApplication::translate("Kelvane", "One permission")
                       : QCoreApplication::translate("Kelvane", "One requirement");
}

// The X11 kind breaks out to the closing text, which names the EWMH requirement. The otherWayland
// text is the one that says Kelvane can't work in the current session, so the two must not be
// merged.
QString pointPermissionDetail(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::macOS:
        return QCoreApplication::translate(
            "Kelvane", "macOS only lets apps move other apps’ windows with Accessibility access. "
                       "Kelvane uses it to read where windows are and what they’re called, and to "
                       "move them back.");
    case PlatformKind::x11:
        break;
    case PlatformKind::kdeWayland:
        return QCoreApplication::translate(
            "Kelvane", "On Plasma with Wayland, only KWin may move other apps’ windows, so "
                       "Kelvane loads a small script into KWin each time it starts. It uses it to "
                       "read where windows are and what they’re called, and to move them back.");
    case PlatformKind::gnomeWayland:
        return QCoreApplication::translate(
            "Kelvane", "On GNOME with Wayland, only GNOME Shell may move other apps’ windows, so "
                       "Kelvane works through a small GNOME Shell extension that you install once. "
                       "It uses it to read where windows are and what they’re called, and to move "
                       "them back.");
    case PlatformKind::otherWayland:
        return QCoreApplication::translate(
            "Kelvane", "In a Wayland session, only the desktop itself may move other apps’ "
                       "windows, and Kelvane can’t work with this one yet. In an X11 session it "
                       "works through the window manager to read where windows are and to move "
                       "them back.");
    }
    return QCoreApplication::translate(
        "Kelvane", "Kelvane works through your X11 window manager, so it needs an X11 session "
                   "with a window manager that follows the EWMH standard. It uses it to read "
                   "where windows are and what they’re called, and to move them back.");
}

QString pointPrivacyTitle(PlatformKind kind) {
    return onMac(kind) ? QCoreApplication::translate("Kelvane", "Nothing leaves your Mac")
                       : QCoreApplication::translate("Kelvane", "Nothing leaves your computer");
}

// layoutFolder is used on the platforms other than macOS; the macOS text names its folder in the
// literal and ignores the argument.
QString pointPrivacyDetail(PlatformKind kind, const QString& layoutFolder) {
    // The .arg at the end binds to the second lookup alone, not to the whole conditional. The
    // macOS text has no "%1", so moving .arg outside would make Qt warn about a missing argument
    // there.
    return onMac(kind)
               ? QCoreApplication::translate(
                     "Kelvane",
                     "No account, no network connection, no analytics. Window positions are kept "
                     "in Library/Application Support/Kelvane. Window titles are never stored.")
               : QCoreApplication::translate(
                     "Kelvane",
                     "No account, no network connection, no analytics. Window positions are kept "
                     "in %1. Window titles are never stored.")
                     .arg(layoutFolder);
}

QString pointForgetTitle() {
    return QCoreApplication::translate("Kelvane", "Then forget about it");
}

QString pointForgetDetail() {
    return QCoreApplication::translate(
        "Kelvane",
        "Each set of displays gets its own layout, saved every few seconds as you work and "
        "again just before sleep. Minimized and full-screen windows are left alone.");
}

// The macOS text warns of two losses, the permission and opening at login, while the other one
// mentions only opening at login.
QString notInstalledWarning(PlatformKind kind) {
    return onMac(kind)
               ? QCoreApplication::translate(
                     "Kelvane",
                     "Move Kelvane to your Applications folder and open it from there. Otherwise "
                     "macOS may forget the permission, and Kelvane can’t open at login.")
               : QCoreApplication::translate(
                     "Kelvane",
                     "Install Kelvane (for example under /usr/local or ~/.local) and open it from "
                     "there. Otherwise Kelvane can’t open at login.");
}

QString openAtLoginToggle() {
    return QCoreApplication::translate(
        "Kelvane",
        "Open Kelvane when I log in (recommended — it can only help while it’s running)");
}

// X11 and otherWayland share the closing text about the window manager, so a call with
// otherWayland also gets an answer, though it names no Wayland desktop.
QString accessGranted(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::macOS:
        return QCoreApplication::translate("Kelvane", "Accessibility access granted");
    case PlatformKind::kdeWayland:
        return QCoreApplication::translate("Kelvane", "Connected to KWin");
    case PlatformKind::gnomeWayland:
        return QCoreApplication::translate("Kelvane", "Connected to GNOME Shell");
    case PlatformKind::x11:
    case PlatformKind::otherWayland:
        break;
    }
    return QCoreApplication::translate("Kelvane", "Connected to the window manager");
}

QString done() {
    return QCoreApplication::translate("Kelvane", "Done");
}

namespace {

// Picks the next step from how far the extension has come. notApplicable and notSetUp both lead to
// the install instructions, so a caller of waitingHint that leaves out the setup argument gets
// those on GNOME.
QString gnomeWaitingHint(AccessSetup setup) {
    switch (setup) {
    case AccessSetup::notApplicable:
    case AccessSetup::notSetUp:
        break;
    case AccessSetup::awaitingLogin:
        return QCoreApplication::translate(
            "Kelvane", "Kelvane’s GNOME Shell extension is installed. Log out and back in to "
                       "start it.");
    case AccessSetup::switchedOff:
        return QCoreApplication::translate(
            "Kelvane", "Kelvane’s GNOME Shell extension is installed, but GNOME Shell isn’t "
                       "running it. Switch on “Kelvane” in the Extensions app. If it’s already "
                       "on, log out and back in.");
    // Running alone does not end the wait: this text covers the time when GNOME Shell has the
    // extension loaded but Kelvane has not yet heard from it.
    case AccessSetup::running:
        return QCoreApplication::translate(
            "Kelvane", "GNOME Shell runs Kelvane’s extension, but it hasn’t reached Kelvane yet. "
                       "If this keeps waiting, log out and back in.");
    }
    // The text points to "the button below", whose label comes from grantAccessButton. That
    // function groups notApplicable and notSetUp in the same way, so the hint to install appears
    // beside "Install GNOME Shell Extension"; change both groupings together.
    return QCoreApplication::translate(
        "Kelvane", "Install Kelvane’s GNOME Shell extension with the button below. GNOME Shell "
                   "starts a new extension only when you log in, so log out and back in "
                   "afterwards.");
}

} // namespace

// setup matters for gnomeWayland alone, where the choice is handed on to gnomeWaitingHint; for the
// other kinds its value is ignored.
QString waitingHint(PlatformKind kind, AccessSetup setup) {
    switch (kind) {
    case PlatformKind::macOS:
        return QCoreApplication::translate(
            "Kelvane",
            "If Kelvane is already switched on in the list but still waiting here, remove it "
            "from the list with the minus button and add it again.");
    case PlatformKind::x11:
        break;
    case PlatformKind::kdeWayland:
        // The agent is loaded again by itself whenever KWin appears on the bus.
        return QCoreApplication::translate(
            "Kelvane", "KWin hasn’t answered Kelvane’s script yet. Kelvane keeps trying by itself "
                       "while KWin runs. If it keeps waiting, log out, log back in to Plasma and "
                       "open Kelvane again.");
    case PlatformKind::gnomeWayland:
        return gnomeWaitingHint(setup);
    case PlatformKind::otherWayland:
        return QCoreApplication::translate(
            "Kelvane", "This Wayland desktop isn’t supported yet. Log out, choose an X11 (Xorg) "
                       "session at the login screen and open Kelvane again.");
    }
    // Reached for the X11 kind, yet it also explains what to do in a Wayland session, so it holds
    // whether the window manager or the X11 session is what's lacking.
    return QCoreApplication::translate(
        "Kelvane", "Kelvane needs an X11 session with a running window manager. In a Wayland "
                   "session, log out, choose an X11 (Xorg) session at the login screen and open "
                   "Kelvane again.");
}

// The short companion to waitingHint: this names what is being waited for, and the hint says what
// to do about it. A new platform kind needs a case in both, or it gets the X11 wording from each.
QString waitingForAccess(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::macOS:
        return QCoreApplication::translate("Kelvane", "Waiting for Accessibility access");
    case PlatformKind::x11:
        break;
    case PlatformKind::kdeWayland:
        return QCoreApplication::translate("Kelvane", "Waiting for KWin");
    case PlatformKind::gnomeWayland:
        return QCoreApplication::translate("Kelvane", "Waiting for GNOME Shell");
    case PlatformKind::otherWayland:
        return QCoreApplication::translate("Kelvane", "Waiting for an X11 session");
    }
    return QCoreApplication::translate("Kelvane", "Waiting for an X11 window manager");
}

QString openSystemSettings() {
    return QCoreApplication::translate("Kelvane", "Open System Settings");
}

// Offers three kinds of action: granting on macOS, installing on GNOME, and checking again
// elsewhere, where the text promises no setup by Kelvane.
QString grantAccessButton(PlatformKind kind, AccessSetup setup) {
    switch (kind) {
    case PlatformKind::macOS:
        return QCoreApplication::translate("Kelvane", "Grant Access…");
    case PlatformKind::gnomeWayland:
        // awaitingLogin, switchedOff and running all mean the extension is already there, so they
        // give "Install Again". A new AccessSetup value would land there too, because the test
        // names only the two states that lead to a first install.
        return setup == AccessSetup::notApplicable || setup == AccessSetup::notSetUp
                   ? QCoreApplication::translate("Kelvane", "Install GNOME Shell Extension")
                   : QCoreApplication::translate("Kelvane", "Install Again");
    case PlatformKind::x11:
    case PlatformKind::kdeWayland:
    case PlatformKind::otherWayland:
        break;
    }
    return QCoreApplication::translate("Kelvane", "Check Again");
}

} // namespace kelvane::texts
