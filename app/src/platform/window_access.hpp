// What the window system lets Kelvane do, as the shell asks it on the main thread: whether
// Kelvane may read and move other applications' windows, setting that up where Kelvane does it
// itself, and the applications that show windows now. One implementation per window system
// (apple/, linux/x11/, linux/wayland/) and the scripted one; each is thin and decides nothing.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace kelvane {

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

class WindowAccess {
public:
    virtual ~WindowAccess() = default;

    // Running applications, in the order the system gives them.
    virtual std::vector<RunningApplication> runningApplications() = 0;

    // Whether the process may read and move other applications' windows; never prompts.
    virtual bool isTrusted() = 0;
    // Asks the system to offer the user the permission; the answer arrives through isTrusted.
    // Where Kelvane sets access up itself, it does so and says what came of it; absent elsewhere.
    virtual std::optional<AccessSetupOutcome> requestAccessibility() = 0;
    // How far that setup has come; `notApplicable` where the system asks the user itself.
    virtual AccessSetup accessSetup() { return AccessSetup::notApplicable; }
};

} // namespace kelvane
