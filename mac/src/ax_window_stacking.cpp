// The order in which windows lie: read from the window server's list of the windows on screen,
// which runs front to back, and changed through the Accessibility raise action, which brings a
// window in front of the other windows of its application and leaves the applications' order
// as it is (macOS offers no public way to raise a window without its application coming first).
#include "kelvane/mac/ax_window_system.hpp"

#include "owned_ref.hpp"
#include "window_info.hpp"

namespace kelvane {

std::unordered_map<WindowNumber, StackingPlace> AXWindowSystem::stackingPlaces() {
    MacPlatform& platform = *platform_;
    std::unordered_map<WindowNumber, StackingPlace> places;
    const OwnedRef list(platform, platform.copyWindowList(windowListOptionOnScreenOnly |
                                                              windowListExcludeDesktopElements,
                                                          nullWindowID));
    if (!list || platform.kindOf(list.get()) != ValueKind::array) {
        return places;
    }
    const std::size_t count = platform.arrayCount(list.get());
    for (std::size_t i = 0; i < count; ++i) {
        const PlatformRef entry = platform.arrayElement(list.get(), i);
        if (!isWindowInfo(platform, entry)) {
            return {};
        }
        // Front to back: the first entry lies highest.
        if (const auto number =
                exactNumber<WindowNumber>(platform, entry, WindowInfoKey::windowNumber)) {
            places.emplace(*number, static_cast<StackingPlace>(count - 1 - i));
        }
    }
    return places;
}

void AXWindowSystem::restack(const std::vector<std::int64_t>& lowestFirst) {
    for (const std::int64_t id : lowestFirst) {
        const auto it = elements_.find(id);
        if (it != elements_.end()) {
            platform_->performAction(it->second, "AXRaise");
        }
    }
}

} // namespace kelvane
