// The rest of an arrangement beyond frames: each window's desktop and the order in which the
// windows of a layout lie on one another.
#include "engine_state.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace kelvane {

std::unordered_set<std::int64_t> Engine::State::sendToDesktops(
    const std::vector<SavedWindow>& targets, const std::vector<LiveWindow>& live,
    const std::vector<WindowMatcher::Pair>& pairs, const OwnerMap& owners, Unseen unseen) {
    std::unordered_set<std::int64_t> sent;
    std::unordered_set<WindowNumber> listed;
    for (const WindowMatcher::Pair& pair : pairs) {
        const SavedWindow& saved = targets[pair.saved];
        const LiveWindow& window = live[pair.live];
        if (window.windowNumber) {
            listed.insert(*window.windowNumber);
        }
        // Only where both are known: a window system that cannot tell a desktop cannot set one.
        if (!saved.desktop || !window.desktop || *saved.desktop == *window.desktop ||
            !window.windowNumber) {
            continue;
        }
        system_->moveToDesktop(*window.windowNumber, *saved.desktop);
        sent.insert(window.id);
    }
    if (unseen == Unseen::too) {
        for (const LiveWindow& window : live) {
            if (window.windowNumber) {
                listed.insert(*window.windowNumber);
            }
        }
        // Minimised or on another desktop: where it is now cannot be read, and sending a window
        // to the desktop it is on changes nothing.
        for (const SavedWindow& saved : targets) {
            if (saved.desktop && saved.windowNumber && !listed.contains(*saved.windowNumber) &&
                ownedBy(owners, *saved.windowNumber, saved.pid)) {
                system_->moveToDesktop(*saved.windowNumber, *saved.desktop);
            }
        }
    }
    return sent;
}

bool Engine::State::desktopsHold(const Layout& layout, RestoreKind kind) {
    if (kind == RestoreKind::chosen || kind == RestoreKind::chosenVerification) {
        return true;
    }
    const std::optional<DesktopSet> now = system_->desktopSet();
    if (!now) {
        return true;
    }
    if (now->perOutput) {
        return false;
    }
    const auto saved = desktopSets_.find(layout.configurationKey);
    return saved == desktopSets_.end() || saved->second == *now;
}

void Engine::State::restackAsSaved(const std::vector<SavedWindow>& targets,
                                   const std::vector<LiveWindow>& live,
                                   const std::vector<WindowMatcher::Pair>& pairs) {
    std::vector<WindowMatcher::Pair> stacked;
    for (const WindowMatcher::Pair& pair : pairs) {
        if (targets[pair.saved].stacking) {
            stacked.push_back(pair);
        }
    }
    // Equal places (a window kept from an earlier save beside a new one) keep the layout's order.
    std::stable_sort(stacked.begin(), stacked.end(),
                     [&](const WindowMatcher::Pair& a, const WindowMatcher::Pair& b) {
                         return *targets[a.saved].stacking < *targets[b.saved].stacking;
                     });
    // Already in that order among themselves: the windows outside the layout do not count.
    bool inOrder = true;
    for (std::size_t i = 1; i < stacked.size() && inOrder; ++i) {
        const LiveWindow& below = live[stacked[i - 1].live];
        const LiveWindow& above = live[stacked[i].live];
        inOrder = below.stacking && above.stacking && *below.stacking < *above.stacking;
    }
    if (stacked.empty() || inOrder) {
        return;
    }
    std::vector<std::int64_t> ids;
    ids.reserve(stacked.size());
    for (const WindowMatcher::Pair& pair : stacked) {
        ids.push_back(live[pair.live].id);
    }
    system_->restack(ids);
}

} // namespace kelvane
