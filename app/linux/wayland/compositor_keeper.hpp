// Kelvane's instance across compositor restarts: Qt ends a process whose Wayland connection
// broke, so in a Wayland session the instance runs as the child of a small keeper process that
// starts it again once a compositor listens on the session's socket. The instance started again
// is told so, and takes the compositor's first word as its return (a display change), so the
// layout on disk is restored rather than saved over.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace kelvane {

// Set in the environment of an instance the keeper started again.
inline constexpr const char* compositorReturnedVariable = "KELVANE_COMPOSITOR_RETURNED";

// How an instance ended, from its wait status: the instance exits with a status of its own when
// Qt tells that its Wayland connection broke. An instance started again that finds no graphical
// session met a compositor that listens on its socket before it serves clients, as a busy
// machine shows: it is started again after a moment. Anything else is the instance's own end.
enum class InstanceEnd { finished, compositorLost, compositorNotReady };
enum class InstanceStart { first, afterCompositorReturned };
InstanceEnd instanceEnd(int waitStatus, InstanceStart start = InstanceStart::first);

// The session's Wayland socket: $WAYLAND_DISPLAY (default "wayland-0"), absolute or in
// $XDG_RUNTIME_DIR; absent without a runtime folder for a relative name.
std::optional<std::string> waylandSocketPath(const char* display, const char* runtimeFolder);

// Whether a compositor accepts connections on that socket now.
bool compositorListens(const std::string& socketPath);

// Runs the rest of the process as the keeper's child and returns in that child. The keeper
// never returns: it starts the instance again after a lost compositor, once one listens and
// serves (within `patience` of the loss; else the session is over), and exits with the
// instance's status otherwise.
void keepInstanceAcrossCompositorRestarts(const std::string& socketPath,
                                          std::chrono::milliseconds patience);

} // namespace kelvane
