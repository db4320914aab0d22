// Engine construction, its operations handed to the state, announcing, and the queries shared
// by the save and restore sides.
#include "engine_state.hpp"

#include <algorithm>
#include <utility>

namespace kelvane {

Engine::Engine(std::shared_ptr<WindowSystem> system, std::shared_ptr<LayoutStore> store,
               EngineSettings settings)
    : state_(std::make_unique<State>(std::move(system), std::move(store), std::move(settings))) {}

// Defined here, where State is complete, because destroying state_ has to delete one.
Engine::~Engine() = default;

// Only replaces the settings: a time already set, such as verifyAt_, is not recomputed.
void Engine::updateSettings(EngineSettings settings) {
    state_->settings_ = std::move(settings);
}

void Engine::setOnEvent(EventCallback callback) {
    state_->onEvent_ = std::move(callback);
}

bool Engine::isBusy() const {
    return state_->isBusy();
}

void Engine::tick(TimePoint now) {
    state_->tick(now);
}

void Engine::checkDisplays(TimePoint now) {
    state_->checkDisplays(now);
}

void Engine::screensChanged(TimePoint now) {
    state_->screensChanged(now);
}

void Engine::prepareForSleep(TimePoint now) {
    state_->prepareForSleep(now);
}

void Engine::spaceChanged(TimePoint now) {
    state_->spaceChanged(now);
}

std::optional<EngineEvent> Engine::saveNow(TimePoint now) {
    return state_->saveNow(now);
}

std::optional<EngineEvent> Engine::restoreNow() {
    return state_->restoreNow();
}

std::optional<Layout> Engine::currentLayout(TimePoint now) {
    return state_->currentLayout(now);
}

std::optional<EngineEvent> Engine::restoreLayout(const Layout& layout, TimePoint now) {
    return state_->restoreLayout(layout, now);
}

// The tracker's deadline wins over a due verification. The end of a hold is not reported here.
std::optional<TimePoint> Engine::nextDeadline() const {
    return state_->tracker_ ? std::optional<TimePoint>(state_->tracker_->deadline())
                            : state_->verifyAt_;
}

bool Engine::asleep() const {
    return state_->asleep_;
}

Engine::State::State(std::shared_ptr<WindowSystem> system, std::shared_ptr<LayoutStore> store,
                     EngineSettings settings)
    : settings_(std::move(settings)), system_(std::move(system)), store_(std::move(store)) {}

// The event is recorded before the callback runs, and also when no callback is set. lastRestored_
// outlives later events of other kinds, because capture repeats its numbers when it reports
// windows that stayed away.
void Engine::State::announce(const EngineEvent& event) {
    lastEvent_ = event;
    if (const auto* restored = event.asRestored()) {
        lastRestored_ = *restored;
    }
    if (onEvent_) {
        onEvent_(event);
    }
}

// Asks the window system anew on each call; capture relies on this to notice displays that changed
// while it read the windows.
DisplayConfiguration Engine::State::currentDisplays() {
    return DisplayConfiguration(system_->displays());
}

// Each call is a new listing, and window ids last only until the next one, so finish any moves
// before calling this again.
std::vector<LiveWindow> Engine::State::eligibleWindows() {
    std::vector<LiveWindow> windows = system_->windows();
    if (!settings_.excludedBundleIDs.empty()) {
        std::erase_if(windows, [&](const LiveWindow& w) {
            return settings_.excludedBundleIDs.contains(w.bundleID);
        });
    }
    return windows;
}

// Not a pure query: an expired hold is cleared. The end itself is outside the hold, so one lasting
// until 10 holds at 9 but not at 10.
bool Engine::State::isHeld(TimePoint now) {
    if (!holdUntil_) {
        return false;
    }
    if (now < *holdUntil_) {
        return true;
    }
    holdUntil_.reset();
    return false;
}

// Prefers the layout stored for exactly these displays, then the latest for the same set, adapted
// to them. The exact flag tells capture whether an unchanged layout may go unwritten. The layout
// is null when neither exists.
RestorableLayout Engine::State::restorableLayout(const DisplayConfiguration& displays) {
    std::shared_ptr<const Layout> stored = store_->layout(displays);
    const bool exact = stored != nullptr;
    // The store's layouts are shared: one that has to change is copied once, here.
    std::shared_ptr<Layout> changed;
    if (!stored) {
        stored = store_->latestForSet(displays);
        if (!stored) {
            return {};
        }
        changed = std::make_shared<Layout>(stored->adapted(displays));
    }
    // Window numbers are handed out afresh in every boot.
    if (stored->session != system_->bootSession()) {
        // An adapted layout is already a private copy; only an exact match still has to be copied.
        if (!changed) {
            changed = std::make_shared<Layout>(*stored);
        }
        // An old number could belong to an unrelated window in this boot. Windows without a number
        // are passed over by keepUnseenWindows and the pending list.
        for (SavedWindow& window : changed->windows) {
            window.windowNumber.reset();
        }
    }
    // The changed copy takes precedence, since stored still points to the store's own layout.
    if (changed) {
        return {std::move(changed), exact};
    }
    return {std::move(stored), exact};
}

} // namespace kelvane
