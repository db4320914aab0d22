// Which platform and kind of session the program runs in, so that the texts say what is true
// there; apart from the platform's services so that the command line needs no graphical library.
#pragma once

namespace kelvane {

// The platform and, on Linux, the kind of session: `x11` for an X11 session (or none the agent
// serves), `kdeWayland` for Plasma on Wayland served by the KWin agent, and the Wayland sessions
// Kelvane cannot serve yet.
enum class PlatformKind { macOS, x11, kdeWayland, gnomeWayland, otherWayland };

} // namespace kelvane
