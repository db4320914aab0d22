// The soak's checked world: a store that checks every write against the displays and settings
// of that moment, and a window system whose displays can change while windows are listed.
#pragma once

#include "engine_test_access.hpp"
#include "kelvane/engine.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/memory_layout_store.hpp"
#include "kelvane/scripted_window_system.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kelvane::test {

// A memory store that checks every write against the world as it is at that moment.
class CheckedStore final : public LayoutStore {
public:
    MemoryLayoutStore inner;
    const ScriptedWindowSystem* world = nullptr;
    Engine* engine = nullptr;
    std::vector<std::string> violations;

    std::shared_ptr<const Layout> layout(const DisplayConfiguration& configuration) override {
        return inner.layout(configuration);
    }
    std::shared_ptr<const Layout> latestForSet(const DisplayConfiguration& configuration) override {
        return inner.latestForSet(configuration);
    }
    SaveOutcome save(const Layout& layout, const DisplayConfiguration& configuration) override {
        const std::string key = configurationKey(configuration);
        if (layout.windows.empty()) {
            violations.push_back("an empty window list was written for " + key);
        }
        for (const SavedWindow& window : layout.windows) {
            if (EngineTestAccess(*engine).settings().excludedBundleIDs.contains(window.bundleID)) {
                violations.push_back("a window of excluded " + window.bundleID + " was written");
            }
        }
        if (key != configurationKey(DisplayConfiguration(world->displayList))) {
            violations.push_back("written for displays that are not the current ones: " + key);
        }
        if (layout.configurationKey != key || layout.displays != configuration.displays()) {
            violations.push_back("a layout that does not describe its configuration: " + key);
        }
        return inner.save(layout, configuration);
    }
};

// The scripted desktop, except that now and then the displays change while the window list is
// being read, as they can on a real machine.
class RacingWindowSystem final : public WindowSystem {
public:
    RacingWindowSystem(std::shared_ptr<ScriptedWindowSystem> world, std::function<void()> race)
        : world_(std::move(world)), race_(std::move(race)) {}

    std::vector<DisplayInfo> displays() override { return world_->displays(); }
    std::vector<LiveWindow> windows() override {
        std::vector<LiveWindow> windows = world_->windows();
        race_();
        return windows;
    }
    void move(std::int64_t windowID, const Rect& frame) override { world_->move(windowID, frame); }
    OwnerMap windowOwners() override { return world_->windowOwners(); }
    std::string bootSession() override { return world_->bootSession(); }

private:
    std::shared_ptr<ScriptedWindowSystem> world_;
    std::function<void()> race_;
};

} // namespace kelvane::test
