// The exit statuses of the command line: 0 for success and one status per kind of failure, so
// that a script or a key binding can tell them apart.
#pragma once

namespace kelvane::control {

enum class ExitStatus : int {
    ok = 0,
    failed = 1,         // the instance could not be reached safely or answered nonsense
    usage = 2,          // the command line itself is wrong
    notRunning = 3,     // no instance of Kelvane runs for this user
    noAccess = 4,       // Kelvane has no access to the windows
    nothingToSave = 5,  // there were no windows to save
    noSuchSnapshot = 6, // no snapshot has that name
    busy = 7,           // the displays are still settling
    noLayout = 8,       // nothing is saved for the current displays
    noDisplay = 9,      // Kelvane without a command found no graphical session
};

inline int code(ExitStatus status) {
    return static_cast<int>(status);
}

} // namespace kelvane::control
