/*
 * Decides from two session strings whether the agent applies: the type must be exactly "wayland"
 * and one colon-separated desktop entry exactly "KDE".
 */
#include "kelvane/agent/agent_session.hpp"

namespace kelvane {

bool agentServesSession(std::string_view sessionType, std::string_view currentDesktop) {
    if (sessionType != "wayland") {
        return false;
    }
    // "neon:KDE" is tried as "neon", then "KDE", and matches.
    while (!currentDesktop.empty()) {
        const auto colon = currentDesktop.find(':');
        if (currentDesktop.substr(0, colon) == "KDE") {
            return true;
        }
        if (colon == std::string_view::npos) {
            break;
        }
        currentDesktop.remove_prefix(colon + 1);
    }
    return false;
}

} // namespace kelvane
