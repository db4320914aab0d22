// The save side of the engine: capturing what is on screen, the menu's save and the last save
// before sleep.
#include "engine_state.hpp"

#include "kelvane/keys.hpp"
#include "kelvane/window_matcher.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

// Whether the live window, saved now with this stacking place, would give exactly this saved
// window.
bool describes(const SavedWindow& saved, const LiveWindow& live, const std::string& titleHash,
               std::optional<StackingPlace> stacking) {
    return saved.frame == live.frame && saved.maximized == live.maximized &&
           saved.windowNumber == live.windowNumber && saved.pid == live.pid &&
           saved.desktop == live.desktop && saved.stacking == stacking &&
           saved.bundleID == live.bundleID && saved.titleHash == titleHash;
}

// Each live window's place among the live windows that have one, 0 for the lowest: a layout
// keeps the order of its own windows, not their places among every window on screen.
std::vector<std::optional<StackingPlace>> stackingPlaces(const std::vector<LiveWindow>& live) {
    std::vector<std::size_t> stacked;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (live[i].stacking) {
            stacked.push_back(i);
        }
    }
    std::stable_sort(stacked.begin(), stacked.end(), [&](std::size_t a, std::size_t b) {
        return *live[a].stacking < *live[b].stacking;
    });
    std::vector<std::optional<StackingPlace>> places(live.size());
    for (std::size_t rank = 0; rank < stacked.size(); ++rank) {
        places[stacked[rank]] = static_cast<StackingPlace>(rank);
    }
    return places;
}

// The previous layout's windows indexed by window number, the first window that carries a
// number standing for it, and which of those numbers a live window carries now.
class PreviousWindows {
public:
    explicit PreviousWindows(const std::vector<SavedWindow>& windows)
        : windows_(windows), seen_(windows.size(), false) {
        byNumber_.reserve(windows.size());
        for (std::size_t i = 0; i < windows.size(); ++i) {
            if (windows[i].windowNumber) {
                byNumber_.push_back({*windows[i].windowNumber, i});
            }
        }
        // Sorted by number, then position: the first of equal numbers is the first window.
        std::sort(byNumber_.begin(), byNumber_.end());
    }

    const std::vector<SavedWindow>& windows() const { return windows_; }

    // The first window with this number, now marked as seen; null when there is none.
    const SavedWindow* see(WindowNumber number) {
        const std::size_t* position = find(number);
        if (position == nullptr) {
            return nullptr;
        }
        seen_[*position] = true;
        return &windows_[*position];
    }

    // Whether a live window carried this window's number.
    bool seen(const SavedWindow& window) const {
        const std::size_t* position = find(*window.windowNumber);
        return seen_[*position];
    }

private:
    const std::size_t* find(WindowNumber number) const {
        const auto it = std::lower_bound(byNumber_.begin(), byNumber_.end(), number,
                                         [](const std::pair<WindowNumber, std::size_t>& entry,
                                            WindowNumber n) { return entry.first < n; });
        if (it == byNumber_.end() || it->first != number) {
            return nullptr;
        }
        return &it->second;
    }

    const std::vector<SavedWindow>& windows_;
    std::vector<std::pair<WindowNumber, std::size_t>> byNumber_;
    std::vector<bool> seen_;
};

// The new window list, as pointers: to a window of the previous layout where the new one equals
// it, so that an unchanged capture copies nothing; otherwise into `fresh`, reserved up front so
// that it is never reallocated.
class CapturedWindows {
public:
    CapturedWindows(std::size_t live, std::size_t previous) {
        fresh_.reserve(live);
        windows_.reserve(live + previous);
    }

    void keep(const SavedWindow& saved) { windows_.push_back(&saved); }

    // The live window, as the previous window at the same position when that one describes it.
    void add(const LiveWindow& live, const std::string& titleHash,
             std::optional<StackingPlace> stacking, const std::vector<SavedWindow>& previous) {
        const std::size_t position = windows_.size();
        if (position < previous.size() &&
            describes(previous[position], live, titleHash, stacking)) {
            windows_.push_back(&previous[position]);
        } else {
            SavedWindow& saved = fresh_.emplace_back(live.bundleID, live.pid, live.windowNumber,
                                                     titleHash, live.frame);
            saved.maximized = live.maximized;
            saved.desktop = live.desktop;
            saved.stacking = stacking;
            windows_.push_back(&saved);
        }
    }

    std::size_t size() const { return windows_.size(); }

    bool equals(const std::vector<SavedWindow>& previous) const {
        return std::equal(windows_.begin(), windows_.end(), previous.begin(), previous.end(),
                          [](const SavedWindow* now, const SavedWindow& then) {
                              return now == &then || *now == then;
                          });
    }

    std::vector<SavedWindow> copied() const {
        std::vector<SavedWindow> windows;
        windows.reserve(windows_.size());
        for (const SavedWindow* window : windows_) {
            windows.push_back(*window);
        }
        return windows;
    }

private:
    std::vector<SavedWindow> fresh_;
    std::vector<const SavedWindow*> windows_;
};

// Windows that still exist but cannot be seen now (another Space, minimised, hidden) keep their
// saved place; after the user restored a layout of their own, the place it gave them (which may
// be why they are out of sight: sent to another desktop), also for a window the previous layout
// did not hold.
void keepUnseenWindows(const PreviousWindows& previous, const OwnerMap& owners,
                       const std::unordered_set<std::string>& excludedBundleIDs,
                       const std::optional<Layout>& chosen, const std::vector<LiveWindow>& live,
                       CapturedWindows& captured) {
    std::unordered_set<WindowNumber> taken;
    for (const LiveWindow& w : live) {
        if (w.windowNumber) {
            taken.insert(*w.windowNumber);
        }
    }
    const auto keep = [&](const SavedWindow& window) {
        if (window.windowNumber && !excludedBundleIDs.contains(window.bundleID) &&
            ownedBy(owners, *window.windowNumber, window.pid) &&
            taken.insert(*window.windowNumber).second) {
            captured.keep(window);
        }
    };
    if (chosen) {
        for (const SavedWindow& window : chosen->windows) {
            keep(window);
        }
    }
    for (const SavedWindow& window : previous.windows()) {
        // The first window with a number stands for it, as when it is seen.
        if (window.windowNumber && !previous.seen(window)) {
            keep(window);
        }
    }
}

} // namespace

const std::string& Engine::State::titleDigest(const std::string& title) {
    auto it = titleDigests_.find(title);
    if (it == titleDigests_.end()) {
        it = titleDigests_.emplace(title, hashTitle(title)).first;
    }
    return it->second;
}

void Engine::State::trimTitleDigests(std::size_t windowsOnScreen) {
    if (titleDigests_.size() > 2 * windowsOnScreen + 16) {
        titleDigests_.clear();
    }
}

const SavedWindow* Engine::State::keptStuckPlace(const LiveWindow& live, const SavedWindow* saved) {
    if (stuck_.empty() || !live.windowNumber) {
        return nullptr;
    }
    const auto stuck = stuck_.find(*live.windowNumber);
    if (stuck == stuck_.end()) {
        return nullptr;
    }
    // Still where it got stuck (within the matcher's tolerance): keep the place it was meant to
    // reach.
    if (saved != nullptr && WindowMatcher::inPlace(stuck->second, live.frame)) {
        return saved;
    }
    stuck_.erase(stuck);
    return nullptr;
}

const SavedWindow* Engine::State::chosenPlace(const LiveWindow& live) const {
    if (!userLayout_ || !live.windowNumber || !stuck_.contains(*live.windowNumber)) {
        return nullptr;
    }
    const auto& windows = userLayout_->windows;
    const auto it = std::find_if(windows.begin(), windows.end(), [&](const SavedWindow& window) {
        return window.windowNumber == live.windowNumber;
    });
    return it == windows.end() ? nullptr : &*it;
}

void Engine::State::forgetClosedStuckWindows(const OwnerMap& owners) {
    if (!stuck_.empty()) {
        std::erase_if(stuck_, [&](const auto& entry) { return !owners.contains(entry.first); });
    }
}

std::optional<Layout> Engine::State::currentLayout(TimePoint now) {
    Layout layout;
    if (!capture(currentDisplays(), now, Announce::no, &layout)) {
        return std::nullopt;
    }
    return layout;
}

std::optional<EngineEvent> Engine::State::capture(const DisplayConfiguration& displays,
                                                  TimePoint now, Announce announceResult,
                                                  Layout* into) {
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
    // What the desktop indices saved for these displays refer to, for a restore to come.
    if (const std::optional<DesktopSet> desktops = system_->desktopSet()) {
        desktopSets_.insert_or_assign(key, *desktops);
    } else {
        desktopSets_.erase(key);
    }

    store_->startSaveCycle();
    const RestorableLayout restorable = restorableLayout(displays);
    const std::shared_ptr<const Layout>& layout = restorable.layout;
    const std::vector<SavedWindow> none;
    PreviousWindows previous(layout ? layout->windows : none);
    const OwnerMap owners = system_->windowOwners();
    trimTitleDigests(live.size());

    CapturedWindows captured(live.size(), previous.windows().size());
    const std::vector<std::optional<StackingPlace>> places = stackingPlaces(live);
    // The windows the verification pass left away that are still where they got stuck: the
    // moves the window manager did not carry out, seen a save interval later.
    std::int64_t stayed = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        const LiveWindow& w = live[i];
        const SavedWindow* saved = w.windowNumber ? previous.see(*w.windowNumber) : nullptr;
        // After the user restored a layout of their own, a stuck window keeps its place there.
        const SavedWindow* chosen = chosenPlace(w);
        if (const SavedWindow* kept = keptStuckPlace(w, chosen != nullptr ? chosen : saved)) {
            stayed += leftAway_.contains(*w.windowNumber) ? 1 : 0;
            captured.keep(*kept);
            continue;
        }
        captured.add(w, titleDigest(w.title), places[i], previous.windows());
    }
    keepUnseenWindows(previous, owners, settings_.excludedBundleIDs, userLayout_, live, captured);
    forgetClosedStuckWindows(owners);
    if (into == nullptr && !leftAway_.empty()) {
        leftAway_.clear();
        if (stayed > 0 && lastRestored_) {
            announce(EngineEvent::restored(lastRestored_->moved, lastRestored_->automatic, stayed));
        }
    }

    // An adapted layout is always written: this arrangement has no entry of its own yet. A
    // layout that did not reach the disk last time is written again, changed or not.
    if (into != nullptr) {
        *into = Layout{key, now, captured.copied(), displays.displays(), system_->bootSession()};
        return EngineEvent::saved(static_cast<std::int64_t>(captured.size()));
    }
    const bool failedBefore = unsaved_.contains(key);
    const bool unchanged =
        layout && restorable.exact && !failedBefore && captured.equals(previous.windows());
    EngineEvent event = EngineEvent::saved(static_cast<std::int64_t>(captured.size()));
    if (!unchanged) {
        const SaveOutcome outcome = store_->save(
            Layout{key, now, captured.copied(), displays.displays(), system_->bootSession()},
            displays);
        if (outcome != SaveOutcome::written) {
            unsaved_.insert(key);
            event = EngineEvent::saveFailed(outcome);
        } else if (failedBefore) {
            unsaved_.erase(key);
            // The status still tells of the failure: show that saving works again.
            announceResult = Announce::yes;
        }
    }
    if (announceResult == Announce::yes || event.asSaveFailed() != nullptr) {
        announce(event);
    }
    return event;
}

std::optional<EngineEvent> Engine::State::saveNow(TimePoint now) {
    if (isBusy() || asleep_) {
        announce(EngineEvent::busy());
        return EngineEvent::busy();
    }
    holdUntil_.reset();
    stuck_.clear();
    leftAway_.clear();
    pending_.clear();
    userLayout_.reset();
    lastSaveAt_ = now;
    return capture(currentDisplays(), now, Announce::yes);
}

void Engine::State::prepareForSleep(TimePoint now) {
    if (asleep_) {
        return;
    }
    if (!isBusy() && !isHeld(now)) {
        lastSaveAt_ = now;
        capture(currentDisplays(), now, Announce::no);
    }
    asleep_ = true;
}

} // namespace kelvane
