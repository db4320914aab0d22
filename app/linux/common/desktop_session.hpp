// Which kind of Linux session this is, from the session's environment: the window system
// Kelvane takes and the texts the user sees both follow from it.
#pragma once

#include "platform/platform_services.hpp"

#include <string_view>

namespace kelvane {

// From XDG_SESSION_TYPE and XDG_CURRENT_DESKTOP (a colon-separated list, e.g. "ubuntu:GNOME").
// Anything that is not a Wayland session is left to X11, which says itself whether it serves.
PlatformKind desktopSessionKind(std::string_view sessionType, std::string_view currentDesktop);

} // namespace kelvane
