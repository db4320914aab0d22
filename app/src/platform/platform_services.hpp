// Everything the shell needs from the operating system apart from windows and displays: running
// applications and their names, the trust query and prompt, the settings panes, the login item,
// where the program lies, and the system notifications. One implementation per platform
// (apple/, linux/) and a scripted one for tests; each is thin and makes no decisions.
#pragma once

#include "drawing/symbol.hpp"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <optional>
#include <vector>

namespace kelvane {

// The platform and, on Linux, the kind of session, so the texts say what is true there: `x11`
// for an X11 session (or none the agent serves), `kdeWayland` for Plasma on Wayland served by the
// KWin agent, and the Wayland sessions Kelvane cannot serve yet.
enum class PlatformKind { macOS, x11, kdeWayland, gnomeWayland, otherWayland };

struct RunningApplication {
    std::optional<QString> bundleID;
    std::optional<QString> localizedName;
    bool regular = true; // an ordinary application with windows (not an agent or a panel)

    friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

// How far window access has come where Kelvane sets it up itself: on GNOME it installs its Shell
// extension, which the shell starts only at the next login. `notApplicable` elsewhere.
enum class AccessSetup {
    notApplicable,
    notSetUp,      // not installed, or not enabled in the shell's settings
    awaitingLogin, // installed and enabled; the running shell started before it was there
    switchedOff,   // the shell knows it but does not run it (switched off, failed, out of date)
    running,       // the shell runs it; it has not reached Kelvane yet
};

// What setting up window access came to, where Kelvane does it itself.
struct AccessSetupOutcome {
    enum class Result {
        installed,
        noShellVersion,     // the running shell's version could not be read
        shellTooOld,        // `detail` is the oldest shell the extension is written for
        noShellSettings,    // the shell's settings schema is not installed
        notWritten,         // `detail` says which file or folder
        settingsNotWritten, // the files are there, but the shell's settings refused the change
    };
    Result result = Result::installed;
    // Installed: the user's extensions had all been switched off, and are switched on again.
    bool userExtensionsSwitchedOn = false;
    QString detail;

    friend bool operator==(const AccessSetupOutcome&, const AccessSetupOutcome&) = default;
};

// The login item's status values as the system reports them.
enum class LoginItemStatus { notRegistered = 0, enabled = 1, requiresApproval = 2, notFound = 3 };

// Notifications are Qt signals, emitted on the main thread. A handler connected directly runs
// before emit returns, which the sleep path relies on: the system may sleep once it returns.
class PlatformServices : public QObject {
    Q_OBJECT
public:
    ~PlatformServices() override = default;

    virtual PlatformKind kind() const = 0;

    // Running applications, in the order the system gives them.
    virtual std::vector<RunningApplication> runningApplications() = 0;
    // The display name of the installed application with this identifier, if it can be found.
    virtual std::optional<QString> installedApplicationName(const QString& bundleID) = 0;

    // Whether the process may read and move other applications' windows; never prompts.
    virtual bool isTrusted() = 0;
    // Asks the system to offer the user the permission; the answer arrives through isTrusted.
    // Where Kelvane sets access up itself, it does so and says what came of it; absent elsewhere.
    virtual std::optional<AccessSetupOutcome> requestAccessibility() = 0;
    virtual AccessSetup accessSetup() { return AccessSetup::notApplicable; }
    virtual void openAccessibilitySettings() = 0;

    virtual LoginItemStatus loginItemStatus() = 0;
    // False when the system refused.
    virtual bool registerLoginItem() = 0;
    virtual bool unregisterLoginItem() = 0;
    virtual void openLoginItemsSettings() = 0;

    // The application bundle on macOS, the executable on Linux.
    virtual QString bundlePath() = 0;
    virtual QString homeDirectory() = 0;
    // The bundle's short version string, absent when it has none or it is not text.
    virtual std::optional<QString> shortVersionString() = 0;

    // Brings the application in front of the others (a menu-bar application is never active).
    virtual void activateApplication() = 0;

    // A symbol drawn in one colour, `pixels` high, for the welcome window.
    virtual QPixmap symbolPixmap(Symbol symbol, int pixels, const QColor& color) = 0;
    // A symbol as the menu-bar (tray) icon, in the form the platform's bar shows best.
    virtual QIcon menuBarIcon(Symbol symbol) = 0;

    // `font` in the system's rounded design, same size and weight; unchanged where the
    // system has no such design.
    virtual QFont roundedFont(const QFont& font) { return font; }

signals:
    void screenParametersChanged();
    void didWake();
    void screensDidWake();
    void willSleep();
    void screensDidSleep();
    void activeSpaceChanged();
    void applicationLaunched();
    void applicationTerminated();
};

} // namespace kelvane
