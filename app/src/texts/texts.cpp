#include "texts/texts.hpp"

#include <QCoreApplication>

namespace kelvane::texts {

namespace {

QString tr(const char* source) {
    return QCoreApplication::translate("Kelvane", source);
}

bool onMac(PlatformKind kind) {
    return kind == PlatformKind::macOS;
}

} // namespace

QString layoutSaved(const QString& time, std::int64_t windows) {
    return tr("Layout saved at %1 (windows: %2)").arg(time, QString::number(windows));
}

QString restored(const QString& time, std::int64_t moved) {
    return tr("Restored at %1 (windows moved: %2)").arg(time, QString::number(moved));
}

QString alreadyInPlace(const QString& time) {
    return tr("Everything was already in place (%1)").arg(time);
}

QString nothingSaved() {
    return tr("Nothing saved for these displays yet. Arrange your windows and Kelvane will "
              "remember them.");
}

QString stillSettling() {
    return tr("Displays are still settling. Try again in a moment.");
}

QString couldNotReadWindows() {
    return tr("Couldn’t read any windows.");
}

QString couldNotSave(SaveOutcome cause) {
    switch (cause) {
    case SaveOutcome::diskFull:
        return tr("Couldn’t save the layout: the disk is full.");
    case SaveOutcome::readOnly:
        return tr("Couldn’t save the layout: the disk is read-only.");
    case SaveOutcome::noPermission:
        return tr("Couldn’t save the layout: Kelvane isn’t allowed to write to its folder.");
    case SaveOutcome::blocked:
        return tr("Couldn’t save the layout: another file or folder is in the way in Kelvane’s "
                  "folder.");
    case SaveOutcome::written:
    case SaveOutcome::failed:
        break;
    }
    return tr("Couldn’t save the layout.");
}

QString loginItemChangeFailed(PlatformKind kind) {
    return onMac(kind) ? tr("Couldn’t change the login item. Check Login Items in System Settings.")
                       : tr("Couldn’t change the login item. Check that your autostart folder "
                            "(~/.config/autostart) can be written.");
}

QString loginItemNeedsApproval() {
    return tr("Allow Kelvane under Login Items in System Settings.");
}

QString grantAccessItem(PlatformKind kind) {
    return onMac(kind) ? tr("Grant Accessibility Access…") : tr("Set Up Window Access…");
}

QString saveLayoutNow() {
    return tr("Save Layout Now");
}
QString restoreLayoutNow() {
    return tr("Restore Layout Now");
}
QString restoreAutomatically() {
    return tr("Restore Automatically");
}
QString excludedApps() {
    return tr("Excluded Apps");
}
QString openAtLogin() {
    return tr("Open at Login");
}
QString howKelvaneWorks() {
    return tr("How Kelvane Works");
}
QString version(const QString& appVersion) {
    return tr("Version %1").arg(appVersion);
}
QString quitKelvane() {
    return tr("Quit Kelvane");
}
QString iconLabelTrusted() {
    return tr("Kelvane");
}

QString iconLabelUntrusted(PlatformKind kind) {
    return onMac(kind) ? tr("Kelvane needs Accessibility access")
                       : tr("Kelvane needs an X11 window manager");
}

QString welcomeTitle() {
    return tr("Welcome to Kelvane");
}
QString headline() {
    return tr("Windows go back where you left them.");
}

QString subheadline(PlatformKind kind) {
    return onMac(kind) ? tr("After your Mac wakes or a display reconnects, Kelvane moves your "
                            "windows back. Nothing to learn.")
                       : tr("After your computer wakes or a display reconnects, Kelvane moves "
                            "your windows back. Nothing to learn.");
}

QString pointPermissionTitle(PlatformKind kind) {
    return onMac(kind) ? tr("One permission") : tr("One requirement");
}

QString pointPermissionDetail(PlatformKind kind) {
    return onMac(kind)
               ? tr("macOS only lets apps move other apps’ windows with Accessibility access. "
                    "Kelvane uses it to read where windows are and what they’re called, and to "
                    "move them back.")
               : tr("Kelvane works through your X11 window manager, so it needs an X11 session "
                    "with a window manager that follows the EWMH standard. It uses it to read "
                    "where windows are and what they’re called, and to move them back.");
}

QString pointPrivacyTitle(PlatformKind kind) {
    return onMac(kind) ? tr("Nothing leaves your Mac") : tr("Nothing leaves your computer");
}

QString pointPrivacyDetail(PlatformKind kind, const QString& layoutFolder) {
    return onMac(kind)
               ? tr("No account, no network connection, no analytics. Window positions are kept "
                    "in Library/Application Support/Kelvane. Window titles are never stored.")
               : tr("No account, no network connection, no analytics. Window positions are kept "
                    "in %1. Window titles are never stored.")
                     .arg(layoutFolder);
}

QString pointForgetTitle() {
    return tr("Then forget about it");
}

QString pointForgetDetail() {
    return tr("Each set of displays gets its own layout, saved every few seconds as you work and "
              "again just before sleep. Minimized and full-screen windows are left alone.");
}

QString notInstalledWarning(PlatformKind kind) {
    return onMac(kind)
               ? tr("Move Kelvane to your Applications folder and open it from there. Otherwise "
                    "macOS may forget the permission, and Kelvane can’t open at login.")
               : tr("Install Kelvane (for example under /usr/local or ~/.local) and open it from "
                    "there. Otherwise Kelvane can’t open at login.");
}

QString openAtLoginToggle() {
    return tr("Open Kelvane when I log in (recommended — it can only help while it’s running)");
}

QString accessGranted(PlatformKind kind) {
    return onMac(kind) ? tr("Accessibility access granted") : tr("Connected to the window manager");
}

QString done() {
    return tr("Done");
}

QString waitingHint(PlatformKind kind) {
    return onMac(kind)
               ? tr("If Kelvane is already switched on in the list but still waiting here, remove "
                    "it from the list with the minus button and add it again.")
               : tr("Kelvane needs an X11 session with a running window manager. In a Wayland "
                    "session, log out, choose an X11 (Xorg) session at the login screen and open "
                    "Kelvane again.");
}

QString waitingForAccess(PlatformKind kind) {
    return onMac(kind) ? tr("Waiting for Accessibility access")
                       : tr("Waiting for an X11 window manager");
}

QString openSystemSettings() {
    return tr("Open System Settings");
}

QString grantAccessButton(PlatformKind kind) {
    return onMac(kind) ? tr("Grant Access…") : tr("Check Again");
}

} // namespace kelvane::texts
