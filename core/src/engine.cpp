// Engine construction, announcing, and the queries shared by the save and restore sides.
#include "kelvane/engine.hpp"

#include <algorithm>
#include <utility>

namespace kelvane {

Engine::Engine(std::shared_ptr<WindowSystem> system, std::shared_ptr<LayoutStore> store,
               EngineSettings settings)
    : settings_(std::move(settings)), system_(std::move(system)), store_(std::move(store)) {}

void Engine::announce(const EngineEvent& event) {
    lastEvent_ = event;
    if (const auto* restored = event.asRestored()) {
        lastRestored_ = *restored;
    }
    if (onEvent_) {
        onEvent_(event);
    }
}

DisplayConfiguration Engine::currentDisplays() {
    return DisplayConfiguration(system_->displays());
}

std::vector<LiveWindow> Engine::eligibleWindows() {
    std::vector<LiveWindow> windows = system_->windows();
    if (!settings_.excludedBundleIDs.empty()) {
        std::erase_if(windows, [&](const LiveWindow& w) {
            return settings_.excludedBundleIDs.contains(w.bundleID);
        });
    }
    return windows;
}

bool Engine::isHeld(TimePoint now) {
    if (!holdUntil_) {
        return false;
    }
    if (now < *holdUntil_) {
        return true;
    }
    holdUntil_.reset();
    return false;
}

std::shared_ptr<const Layout> Engine::restorableLayout(const DisplayConfiguration& displays) {
    bool exact = false;
    return restorableLayout(displays, exact);
}

std::shared_ptr<const Layout> Engine::restorableLayout(const DisplayConfiguration& displays,
                                                       bool& exact) {
    std::shared_ptr<const Layout> stored = store_->layout(displays);
    exact = stored != nullptr;
    // The store's layouts are shared: one that has to change is copied once, here.
    std::shared_ptr<Layout> changed;
    if (!stored) {
        stored = store_->latestForSet(displays);
        if (!stored) {
            return nullptr;
        }
        changed = std::make_shared<Layout>(stored->adapted(displays));
    }
    // Window numbers are handed out afresh in every boot.
    if (stored->session != system_->bootSession()) {
        if (!changed) {
            changed = std::make_shared<Layout>(*stored);
        }
        for (SavedWindow& window : changed->windows) {
            window.windowNumber.reset();
        }
    }
    if (changed) {
        return changed;
    }
    return stored;
}

} // namespace kelvane
