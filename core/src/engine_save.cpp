// The save side of the engine: capturing what is on screen, the menu's save and the last save
// before sleep.
#include "kelvane/engine.hpp"

#include "kelvane/keys.hpp"
#include "kelvane/window_matcher.hpp"

#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <unordered_set>

namespace kelvane {
namespace {

// A stuck window counts as still stuck while it sits within the matcher's tolerance of where
// it stayed.
bool sameFrame(const Rect& a, const Rect& b) {
    constexpr double tolerance = WindowMatcher::frameTolerance;
    return std::fabs(minX(a) - minX(b)) <= tolerance && std::fabs(minY(a) - minY(b)) <= tolerance &&
           std::fabs(width(a) - width(b)) <= tolerance &&
           std::fabs(height(a) - height(b)) <= tolerance;
}

} // namespace

const std::string& Engine::titleDigest(const std::string& title) {
    auto it = titleDigests_.find(title);
    if (it == titleDigests_.end()) {
        it = titleDigests_.emplace(title, hashTitle(title)).first;
    }
    return it->second;
}

std::optional<EngineEvent> Engine::capture(const DisplayConfiguration& displays, TimePoint now,
                                           bool announceResult) {
    if (displays.isEmpty()) {
        return std::nullopt;
    }
    const std::vector<LiveWindow> live = eligibleWindows();
    // Without windows (no permission, nothing open) an existing layout is never overwritten.
    if (live.empty()) {
        return std::nullopt;
    }
    const std::string key = configurationKey(displays);
    // The displays changed while the windows were read; the next tick notices the change.
    if (configurationKey(currentDisplays()) != key) {
        return std::nullopt;
    }

    bool exact = false;
    const std::optional<Layout> previous = restorableLayout(displays, exact);
    std::unordered_map<WindowNumber, const SavedWindow*> previousByNumber;
    if (previous) {
        previousByNumber.reserve(previous->windows.size());
        for (const SavedWindow& window : previous->windows) {
            if (window.windowNumber) {
                previousByNumber.emplace(*window.windowNumber, &window);
            }
        }
    }
    std::unordered_set<WindowNumber> liveNumbers;
    liveNumbers.reserve(live.size());
    const OwnerMap owners = system_->windowOwners();

    // Keep the digest cache to the titles on screen, give or take the windows that just closed.
    if (titleDigests_.size() > 2 * live.size() + 16) {
        titleDigests_.clear();
    }

    std::vector<SavedWindow> windows;
    windows.reserve(live.size() + (previous ? previous->windows.size() : 0));
    for (const LiveWindow& w : live) {
        if (w.windowNumber) {
            liveNumbers.insert(*w.windowNumber);
            const auto stuck = stuck_.find(*w.windowNumber);
            if (stuck != stuck_.end()) {
                const auto saved = previousByNumber.find(*w.windowNumber);
                // Still where it got stuck: keep the place it was meant to reach.
                if (sameFrame(stuck->second, w.frame) && saved != previousByNumber.end()) {
                    windows.push_back(*saved->second);
                    continue;
                }
                stuck_.erase(stuck);
            }
        }
        windows.emplace_back(w.bundleID, w.pid, w.windowNumber, titleDigest(w.title), w.frame);
    }
    // Windows that still exist but cannot be seen now (another Space, minimised, hidden) keep
    // their saved place.
    if (previous) {
        for (const SavedWindow& v : previous->windows) {
            if (!v.windowNumber || liveNumbers.contains(*v.windowNumber) ||
                settings_.excludedBundleIDs.contains(v.bundleID)) {
                continue;
            }
            const auto owner = owners.find(*v.windowNumber);
            if (owner != owners.end() && owner->second == v.pid) {
                windows.push_back(v);
            }
        }
    }
    std::erase_if(stuck_, [&](const auto& entry) { return !owners.contains(entry.first); });

    // An adapted layout is always written: this arrangement has no entry of its own yet.
    const auto count = static_cast<std::int64_t>(windows.size());
    if (!(previous && exact && previous->windows == windows)) {
        store_->save(
            Layout{key, now, std::move(windows), displays.displays(), system_->bootSession()},
            displays);
    }
    const EngineEvent event = EngineEvent::saved(count);
    if (announceResult) {
        announce(event);
    }
    return event;
}

std::optional<EngineEvent> Engine::saveNow(TimePoint now) {
    if (isBusy() || asleep_) {
        announce(EngineEvent::busy());
        return EngineEvent::busy();
    }
    holdUntil_.reset();
    stuck_.clear();
    pending_.clear();
    lastSaveAt_ = now;
    return capture(currentDisplays(), now, true);
}

void Engine::prepareForSleep(TimePoint now) {
    if (asleep_) {
        return;
    }
    if (!isBusy() && !isHeld(now)) {
        lastSaveAt_ = now;
        capture(currentDisplays(), now, false);
    }
    asleep_ = true;
}

} // namespace kelvane
