// The restore side of the engine: moving windows back to the applicable layout, remembering the
// windows that cannot be seen yet, and noting the ones that did not arrive.
#include "engine_state.hpp"

#include "kelvane/keys.hpp"
#include "kelvane/window_matcher.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace kelvane {
namespace {

void moveEach(WindowSystem& system, const std::vector<WindowMove>& moves) {
    for (const WindowMove& move : moves) {
        if (move.maximized) {
            system.moveMaximized(move.windowID, move.frame, *move.maximized);
        } else {
            system.move(move.windowID, move.frame);
        }
    }
}

std::unordered_set<WindowNumber> numbersOf(const std::vector<LiveWindow>& windows) {
    std::unordered_set<WindowNumber> numbers;
    numbers.reserve(windows.size());
    for (const LiveWindow& w : windows) {
        if (w.windowNumber) {
            numbers.insert(*w.windowNumber);
        }
    }
    return numbers;
}

// Whether a window reached its saved place on its display. A window saved maximised has when it
// is maximised again there; otherwise only the origin counts: a window that reached its place
// but refused its size is not stuck.
bool arrivedAt(const SavedWindow& saved, const LiveWindow& now) {
    if (saved.maximized || now.maximized) {
        return WindowMatcher::arrived(saved, now);
    }
    constexpr double tolerance = WindowMatcher::frameTolerance;
    return std::fabs(minX(saved.frame) - minX(now.frame)) <= tolerance &&
           std::fabs(minY(saved.frame) - minY(now.frame)) <= tolerance;
}

} // namespace

std::optional<EngineEvent> Engine::State::restore(const DisplayConfiguration& displays,
                                                  RestoreKind kind) {
    if (displays.isEmpty()) {
        return std::nullopt;
    }
    const std::shared_ptr<const Layout> layout = restorableLayout(displays).layout;
    if (!layout) {
        if (kind != RestoreKind::verification) {
            announce(EngineEvent::noLayout());
        }
        return EngineEvent::noLayout();
    }
    return restoreFrom(*layout, kind);
}

std::optional<EngineEvent> Engine::State::restoreFrom(const Layout& layout, RestoreKind kind) {
    const bool automatic = kind == RestoreKind::automatic || kind == RestoreKind::verification;
    // A verification pass speaks only when it had to move something.
    const bool quiet = kind == RestoreKind::verification || kind == RestoreKind::chosenVerification;
    std::vector<SavedWindow> targets;
    targets.reserve(layout.windows.size());
    for (const SavedWindow& window : layout.windows) {
        if (!settings_.excludedBundleIDs.contains(window.bundleID)) {
            targets.push_back(window);
        }
    }
    // Nothing may list windows between these two and the moves: ids live until the next listing.
    const std::vector<LiveWindow> live = eligibleWindows();
    const OwnerMap owners = system_->windowOwners();
    const std::vector<WindowMatcher::Pair> pairs = WindowMatcher::pairs(targets, live, owners);
    const std::vector<WindowMove> moves = WindowMatcher::movesFor(pairs, targets, live);
    // Each window goes to its desktop first, then to its place there, then into its order.
    std::unordered_set<std::int64_t> moved;
    if (desktopsHold(layout, kind)) {
        moved = sendToDesktops(targets, live, pairs, owners,
                               kind == RestoreKind::chosen ? Unseen::too : Unseen::no);
    }
    moveEach(*system_, moves);
    if (kind == RestoreKind::chosen) {
        restackAsSaved(targets, live, pairs);
    }
    for (const WindowMove& move : moves) {
        moved.insert(move.windowID);
    }

    const std::unordered_set<WindowNumber> visible = numbersOf(live);
    if (automatic) {
        // Windows that exist but cannot be seen now wait for their Space to come up.
        pending_.clear();
        for (const SavedWindow& window : targets) {
            if (window.windowNumber && ownedBy(owners, *window.windowNumber, window.pid) &&
                !visible.contains(*window.windowNumber)) {
                pending_.insert(*window.windowNumber);
            }
        }
    } else {
        for (WindowNumber number : visible) {
            pending_.erase(number);
        }
    }

    const EngineEvent event =
        EngineEvent::restored(static_cast<std::int64_t>(moved.size()), automatic);
    if (!(quiet && moved.empty())) {
        announce(event);
    }
    return event;
}

void Engine::State::markStuck(const DisplayConfiguration& displays) {
    if (const std::shared_ptr<const Layout> layout = restorableLayout(displays).layout) {
        markStuckAgainst(*layout, RestoreKind::verification);
    }
}

void Engine::State::markStuckAgainst(const Layout& layout, RestoreKind kind) {
    leftAway_.clear();
    const std::vector<LiveWindow> live = eligibleWindows();
    const bool desktops = desktopsHold(layout, kind);
    std::unordered_map<WindowNumber, const LiveWindow*> byNumber;
    byNumber.reserve(live.size());
    for (const LiveWindow& w : live) {
        if (w.windowNumber) {
            byNumber.emplace(*w.windowNumber, &w);
        }
    }
    for (const SavedWindow& saved : layout.windows) {
        if (!saved.windowNumber) {
            continue;
        }
        const auto it = byNumber.find(*saved.windowNumber);
        if (it == byNumber.end() || it->second->pid != saved.pid) {
            continue;
        }
        const LiveWindow& now = *it->second;
        // A window that stayed on another desktop than its saved one did not arrive either.
        const bool otherDesktop =
            desktops && saved.desktop && now.desktop && *saved.desktop != *now.desktop;
        if (!otherDesktop && arrivedAt(saved, now)) {
            continue;
        }
        stuck_.insert_or_assign(*saved.windowNumber, now.frame);
        leftAway_.insert(*saved.windowNumber);
    }
}

void Engine::State::restorePending(const DisplayConfiguration& displays) {
    if (pending_.empty()) {
        return;
    }
    if (!settings_.autoRestore) {
        pending_.clear();
        return;
    }
    const std::shared_ptr<const Layout> layout = restorableLayout(displays).layout;
    if (!layout) {
        pending_.clear();
        return;
    }
    const OwnerMap owners = system_->windowOwners();
    std::vector<LiveWindow> appeared = eligibleWindows();
    std::erase_if(appeared, [&](const LiveWindow& w) {
        return !w.windowNumber || !pending_.contains(*w.windowNumber);
    });
    // A window the window server no longer lists is gone for good.
    std::erase_if(pending_, [&](WindowNumber number) { return !owners.contains(number); });
    if (appeared.empty()) {
        return;
    }
    const std::unordered_set<WindowNumber> numbers = numbersOf(appeared);
    std::vector<SavedWindow> targets;
    for (const SavedWindow& window : layout->windows) {
        if (window.windowNumber && numbers.contains(*window.windowNumber)) {
            targets.push_back(window);
        }
    }
    const std::vector<WindowMove> moves = WindowMatcher::match(targets, appeared, owners);
    moveEach(*system_, moves);
    for (WindowNumber number : numbers) {
        pending_.erase(number);
    }
    if (!moves.empty()) {
        announce(EngineEvent::restored(static_cast<std::int64_t>(moves.size()), true));
    }
}

std::optional<EngineEvent> Engine::State::restoreNow() {
    holdUntil_.reset();
    userLayout_.reset();
    return restore(currentDisplays(), RestoreKind::manual);
}

std::optional<EngineEvent> Engine::State::restoreLayout(const Layout& layout, TimePoint now) {
    // Settling ends with the automatic restore, which would undo this one at once.
    if (tracker_) {
        announce(EngineEvent::busy());
        return EngineEvent::busy();
    }
    const DisplayConfiguration displays = currentDisplays();
    if (displays.isEmpty()) {
        return std::nullopt;
    }
    Layout fitted =
        layout.configurationKey == configurationKey(displays) ? layout : layout.adapted(displays);
    // Window numbers are handed out afresh in every boot.
    if (fitted.session != system_->bootSession()) {
        for (SavedWindow& window : fitted.windows) {
            window.windowNumber.reset();
        }
    }
    holdUntil_.reset();
    const std::optional<EngineEvent> event = restoreFrom(fitted, RestoreKind::chosen);
    // Checked again like an automatic restore; the next periodic save after that stores it.
    userLayout_ = std::move(fitted);
    verifyAt_ = now + settings_.verifyDelay;
    return event;
}

} // namespace kelvane
