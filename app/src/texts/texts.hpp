// Every fixed text the user sees, each looked up for the current locale through Qt's
// translation system (context "Kelvane"); English when no translation is installed. Where the
// macOS wording would be wrong on Linux (there is no Accessibility pane, no Applications folder),
// the Linux build says what is true there.
#pragma once

#include "platform/platform_services.hpp"

#include "kelvane/save_outcome.hpp"

#include <QString>

#include <cstdint>

namespace kelvane::texts {

// Status line
QString layoutSaved(const QString& time, std::int64_t windows);
QString restored(const QString& time, std::int64_t moved);
QString alreadyInPlace(const QString& time);
// A restore's line, followed by how many windows stayed away from their places after it.
QString windowsStayed(const QString& restoreLine, std::int64_t stayed);
QString nothingSaved();
QString stillSettling();
QString couldNotReadWindows();
QString noWindowsToSave();
// Why a save did not reach the disk, one text per cause the user can do something about.
QString couldNotSave(SaveOutcome cause);
QString loginItemChangeFailed(PlatformKind kind);
QString loginItemNeedsApproval();
// What setting up window access came to, where Kelvane does it itself (GNOME Shell's extension).
QString accessSetupOutcome(const AccessSetupOutcome& outcome);
// What GNOME Shell's Extensions app says Kelvane's extension does.
QString gnomeExtensionDescription();

// Menu
QString grantAccessItem(PlatformKind kind);
QString saveLayoutNow();
QString restoreLayoutNow();
QString restoreAutomatically();
QString excludedApps();
QString openAtLogin();
QString howKelvaneWorks();
QString version(const QString& appVersion);
QString quitKelvane();
QString iconLabelTrusted();
QString iconLabelUntrusted(PlatformKind kind);

// Welcome window
QString welcomeTitle();
QString headline();
QString subheadline(PlatformKind kind);
QString pointPermissionTitle(PlatformKind kind);
QString pointPermissionDetail(PlatformKind kind);
QString pointPrivacyTitle(PlatformKind kind);
// `layoutFolder` is where layouts are kept, as the user would write it.
QString pointPrivacyDetail(PlatformKind kind, const QString& layoutFolder);
QString pointForgetTitle();
QString pointForgetDetail();
QString notInstalledWarning(PlatformKind kind);
QString openAtLoginToggle();
QString accessGranted(PlatformKind kind);
QString done();
// What to do next; where Kelvane sets access up itself, for how far that has come.
QString waitingHint(PlatformKind kind, AccessSetup setup = AccessSetup::notApplicable);
QString waitingForAccess(PlatformKind kind);
QString openSystemSettings();
QString grantAccessButton(PlatformKind kind, AccessSetup setup = AccessSetup::notApplicable);

} // namespace kelvane::texts
