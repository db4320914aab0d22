// Which desktop sessions the compositor agent serves: a Wayland session of KDE Plasma, whose
// KWin takes Kelvane's script. Everything else is left to the X11 window system.
#pragma once

#include <string_view>

namespace kelvane {

// From XDG_SESSION_TYPE and XDG_CURRENT_DESKTOP (a colon-separated list, e.g. "KDE").
bool agentServesSession(std::string_view sessionType, std::string_view currentDesktop);

} // namespace kelvane
