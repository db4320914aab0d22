/*
 * Builds the records for displays and saved windows. Displays are sorted by uuid, so listing the
 * same distinct displays in another order gives the same sequence. A saved window carries a hash
 * in place of its title: the LiveWindow constructor and withTitle both run hashTitle first, while
 * the main constructor stores the digest as given.
 */
#include "kelvane/records.hpp"
#include "kelvane/keys.hpp"

#include <algorithm>
#include <utility>

namespace kelvane {

DisplayConfiguration::DisplayConfiguration(std::vector<DisplayInfo> displays)
    : displays_(std::move(displays)) {
    // Stable, so displays with equal uuids (which no window system reports) keep their order.
    std::stable_sort(displays_.begin(), displays_.end(),
                     [](const DisplayInfo& a, const DisplayInfo& b) { return a.uuid < b.uuid; });
}

SavedWindow::SavedWindow(std::string bundle, ProcessID owner, std::optional<WindowNumber> number,
                         std::string digest, Rect at)
    : bundleID(std::move(bundle)), pid(owner), windowNumber(number), titleHash(std::move(digest)),
      frame(at) {}

SavedWindow::SavedWindow(const LiveWindow& live)
    : SavedWindow(live.bundleID, live.pid, live.windowNumber, hashTitle(live.title), live.frame) {
    // The main constructor takes none of these three, so a window made by withTitle keeps their
    // defaults.
    maximized = live.maximized;
    desktop = live.desktop;
    stacking = live.stacking;
}

SavedWindow SavedWindow::withTitle(std::string bundleID, ProcessID pid,
                                   std::optional<WindowNumber> windowNumber,
                                   const std::string& title, Rect frame) {
    return SavedWindow(std::move(bundleID), pid, windowNumber, hashTitle(title), frame);
}

} // namespace kelvane
