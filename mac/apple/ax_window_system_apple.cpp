// AXWindowSystem over the real platform, as the application makes it on macOS.
#include "kelvane/mac/apple_mac_platform.hpp"
#include "kelvane/mac/ax_window_system.hpp"

namespace kelvane {

AXWindowSystem::AXWindowSystem() : AXWindowSystem(appleMacPlatform()) {}

bool AXWindowSystem::isTrusted() {
    return isTrusted(*appleMacPlatform());
}

} // namespace kelvane
