#include "kelvane/mac/ax_window_system.hpp"

#include "kelvane/utf8.hpp"

#include <string_view>

namespace kelvane {

std::string AXWindowSystem::bootSession() {
    // A UUID text the kernel keeps for the whole boot and renews with every restart.
    const std::string name = "kern.bootsessionuuid";
    MacPlatform& platform = *platform_;
    std::size_t size = 0;
    if (platform.sysctlByName(name, nullptr, size) != 0 || size == 0) {
        return unknownBootSession;
    }
    std::string buffer(size, '\0');
    if (platform.sysctlByName(name, buffer.data(), size) != 0) {
        return unknownBootSession;
    }
    std::string_view bytes(buffer);
    bytes = bytes.substr(0, bytes.find('\0'));
    return sanitizedUTF8(bytes);
}

} // namespace kelvane
