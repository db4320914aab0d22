/*
 * Maps window numbers to the processes that own them, from the window server's full list. The
 * entries are all checked before the first is read for its numbers, so one malformed entry gives
 * an empty map, never a partial one.
 */
#include "kelvane/mac/ax_window_system.hpp"

#include "owned_ref.hpp"
#include "window_info.hpp"

#include <optional>
#include <utility>

namespace kelvane {

OwnerMap AXWindowSystem::windowOwners() {
    MacPlatform& platform = *platform_;
    // Without the on-screen-only option the list holds every window the window server knows:
    // other Spaces, minimised windows, hidden applications.
    const OwnedRef list(platform,
                        platform.copyWindowList(windowListExcludeDesktopElements, nullWindowID));
    if (!list || platform.kindOf(list.get()) != ValueKind::array) {
        return {};
    }
    const std::size_t count = platform.arrayCount(list.get());
    std::vector<PlatformRef> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const PlatformRef entry = platform.arrayElement(list.get(), i);
        if (!isWindowInfo(platform, entry)) {
            return {};
        }
        // Elements are not released here; they are used only while `list` is still held.
        entries.push_back(entry);
    }
    OwnerMap owners;
    for (const PlatformRef entry : entries) {
        const auto number = exactNumber<WindowNumber>(platform, entry, WindowInfoKey::windowNumber);
        const auto pid = exactNumber<ProcessID>(platform, entry, WindowInfoKey::ownerPID);
        // An entry lacking either number is skipped alone. If a window number comes twice, the
        // later entry wins.
        if (number && pid) {
            owners.insert_or_assign(*number, *pid);
        }
    }
    return owners;
}

} // namespace kelvane
