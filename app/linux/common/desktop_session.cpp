/*
 * Sorts a session into a platform kind from two environment values. Any type but "wayland" is X11;
 * within Wayland, the agent's own check comes first, then GNOME, and the rest is other.
 */
#include "desktop_session.hpp"

#include "kelvane/agent/agent_session.hpp"

namespace kelvane {
namespace {

bool listsDesktop(std::string_view desktops, std::string_view name) {
    while (!desktops.empty()) {
        const auto colon = desktops.find(':');
        // Whole names are compared: "ubuntu:GNOME" matches at its second part, while
        // "GNOME-Classic" alone does not.
        if (desktops.substr(0, colon) == name) {
            return true;
        }
        if (colon == std::string_view::npos) {
            break;
        }
        desktops.remove_prefix(colon + 1);
    }
    return false;
}

} // namespace

PlatformKind desktopSessionKind(std::string_view sessionType, std::string_view currentDesktop) {
    if (sessionType != "wayland") {
        return PlatformKind::x11;
    }
    if (agentServesSession(sessionType, currentDesktop)) {
        return PlatformKind::kdeWayland;
    }
    return listsDesktop(currentDesktop, "GNOME") ? PlatformKind::gnomeWayland
                                                 : PlatformKind::otherWayland;
}

} // namespace kelvane
