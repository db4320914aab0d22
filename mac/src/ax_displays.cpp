#include "kelvane/mac/ax_window_system.hpp"

#include "owned_ref.hpp"

#include <algorithm>
#include <optional>

namespace kelvane {

namespace {

// The UUID text of a display, or nothing when the display has no UUID or it has no text form:
// every display the engine sees must carry one.
std::optional<std::string> uuidTextOf(MacPlatform& platform, DisplayID display) {
    const OwnedRef uuid(platform, platform.createDisplayUUID(display));
    if (!uuid) {
        return std::nullopt;
    }
    const OwnedRef text(platform, platform.createUUIDString(uuid.get()));
    if (!text) {
        return std::nullopt;
    }
    return platform.textValue(text.get());
}

} // namespace

std::vector<DisplayInfo> AXWindowSystem::displays() {
    MacPlatform& platform = *platform_;
    std::uint32_t count = 0;
    if (platform.activeDisplayList(0, nullptr, count) != cgSuccess || count == 0) {
        return {};
    }
    std::vector<DisplayID> ids(count, 0);
    if (platform.activeDisplayList(count, ids.data(), count) != cgSuccess) {
        return {};
    }
    // A display can go between the two queries; never read past what either call gave.
    ids.resize(std::min<std::size_t>(count, ids.size()));
    std::vector<DisplayInfo> result;
    result.reserve(ids.size());
    for (const DisplayID id : ids) {
        std::optional<std::string> uuid = uuidTextOf(platform, id);
        if (!uuid) {
            continue;
        }
        result.push_back(DisplayInfo{std::move(*uuid), platform.displayBounds(id)});
    }
    return result;
}

} // namespace kelvane
