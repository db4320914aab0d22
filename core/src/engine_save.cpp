// The save side of the engine: capturing what is on screen, the menu's save and the last save
// before sleep.
#include "kelvane/engine.hpp"

#include "kelvane/keys.hpp"
#include "kelvane/window_matcher.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace kelvane {
namespace {

// Whether the live window, saved now, would give exactly this saved window.
bool describes(const SavedWindow& saved, const LiveWindow& live, const std::string& titleHash) {
    return saved.frame == live.frame && saved.windowNumber == live.windowNumber &&
           saved.pid == live.pid && saved.bundleID == live.bundleID && saved.titleHash == titleHash;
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
    const std::vector<SavedWindow> none;
    const std::vector<SavedWindow>& before = previous ? previous->windows : none;
    // By window number, the first of the previous layout's windows that carries it.
    std::unordered_map<WindowNumber, std::size_t> beforeByNumber;
    beforeByNumber.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].windowNumber) {
            beforeByNumber.emplace(*before[i].windowNumber, i);
        }
    }
    // Whether a live window carries the number of that first window.
    std::vector<bool> numberIsLive(before.size(), false);
    const OwnerMap owners = system_->windowOwners();

    // Keep the digest cache to the titles on screen, give or take the windows that just closed.
    if (titleDigests_.size() > 2 * live.size() + 16) {
        titleDigests_.clear();
    }

    // The new window list, as pointers: to a window of the previous layout where the new one
    // equals it, so that an unchanged capture copies nothing; otherwise into `fresh`, which is
    // never reallocated.
    std::vector<SavedWindow> fresh;
    fresh.reserve(live.size());
    std::vector<const SavedWindow*> windows;
    windows.reserve(live.size() + before.size());
    for (const LiveWindow& w : live) {
        if (w.windowNumber) {
            const auto saved = beforeByNumber.find(*w.windowNumber);
            if (saved != beforeByNumber.end()) {
                numberIsLive[saved->second] = true;
            }
            const auto stuck = stuck_.empty() ? stuck_.end() : stuck_.find(*w.windowNumber);
            if (stuck != stuck_.end()) {
                // Still where it got stuck (within the matcher's tolerance): keep the place it
                // was meant to reach.
                if (WindowMatcher::inPlace(stuck->second, w.frame) &&
                    saved != beforeByNumber.end()) {
                    windows.push_back(&before[saved->second]);
                    continue;
                }
                stuck_.erase(stuck);
            }
        }
        const std::string& titleHash = titleDigest(w.title);
        const std::size_t position = windows.size();
        if (position < before.size() && describes(before[position], w, titleHash)) {
            windows.push_back(&before[position]);
        } else {
            windows.push_back(
                &fresh.emplace_back(w.bundleID, w.pid, w.windowNumber, titleHash, w.frame));
        }
    }
    // Windows that still exist but cannot be seen now (another Space, minimised, hidden) keep
    // their saved place.
    for (const SavedWindow& v : before) {
        if (!v.windowNumber || numberIsLive[beforeByNumber.at(*v.windowNumber)] ||
            settings_.excludedBundleIDs.contains(v.bundleID)) {
            continue;
        }
        if (ownedBy(owners, *v.windowNumber, v.pid)) {
            windows.push_back(&v);
        }
    }
    if (!stuck_.empty()) {
        std::erase_if(stuck_, [&](const auto& entry) { return !owners.contains(entry.first); });
    }

    // An adapted layout is always written: this arrangement has no entry of its own yet.
    const bool unchanged =
        previous && exact && windows.size() == before.size() &&
        std::equal(windows.begin(), windows.end(), before.begin(),
                   [](const SavedWindow* is, const SavedWindow& was) { return *is == was; });
    if (!unchanged) {
        Layout layout{key, now, {}, displays.displays(), system_->bootSession()};
        layout.windows.reserve(windows.size());
        for (const SavedWindow* window : windows) {
            layout.windows.push_back(*window);
        }
        store_->save(layout, displays);
    }
    const auto count = static_cast<std::int64_t>(windows.size());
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
