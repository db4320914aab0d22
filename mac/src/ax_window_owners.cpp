#include "kelvane/mac/ax_window_system.hpp"

#include "owned_ref.hpp"

#include <optional>
#include <utility>

namespace kelvane {

namespace {

// A dictionary whose keys are all texts, as every window-server entry is.
bool isWindowInfo(MacPlatform& platform, PlatformRef entry) {
    if (entry == PlatformRef::null || platform.kindOf(entry) != ValueKind::dictionary) {
        return false;
    }
    for (const PlatformRef key : platform.dictionaryKeys(entry)) {
        if (key == PlatformRef::null || platform.kindOf(key) != ValueKind::text) {
            return false;
        }
    }
    return true;
}

// The entry's whole number for `key` when it fits T exactly; a value that would have to be
// cut or rounded names no window or process.
template <typename T>
std::optional<T> exactNumber(MacPlatform& platform, PlatformRef entry, WindowInfoKey key) {
    const PlatformRef value = platform.windowInfoValue(entry, key);
    if (value == PlatformRef::null || platform.kindOf(value) != ValueKind::number) {
        return std::nullopt;
    }
    std::int64_t number = 0;
    if (!platform.integerValue(value, number) || !std::in_range<T>(number)) {
        return std::nullopt;
    }
    return static_cast<T>(number);
}

} // namespace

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
        entries.push_back(entry);
    }
    OwnerMap owners;
    for (const PlatformRef entry : entries) {
        const auto number = exactNumber<WindowNumber>(platform, entry, WindowInfoKey::windowNumber);
        const auto pid = exactNumber<ProcessID>(platform, entry, WindowInfoKey::ownerPID);
        if (number && pid) {
            owners.insert_or_assign(*number, *pid);
        }
    }
    return owners;
}

} // namespace kelvane
