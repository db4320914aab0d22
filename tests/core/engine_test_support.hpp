// A scripted desktop, an in-memory store and an engine over them, recording every announced
// event, for the engine's tests.
#pragma once

#include "engine_test_access.hpp"
#include "kelvane/engine.hpp"
#include "kelvane/memory_layout_store.hpp"
#include "kelvane/scripted_window_system.hpp"
#include "printers.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kelvane {

namespace test {

inline TimePoint at(double seconds) {
    return TimePoint::fromSeconds(seconds);
}

// A built-in display and an external one to its right.
inline const std::string builtInUUID = "11111111-0000-0000-0000-000000000001";
inline const std::string externalUUID = "22222222-0000-0000-0000-000000000002";
inline const Rect builtInFrame(0, 0, 1512, 982);
inline const Rect externalFrame(1512, 0, 1920, 1080);

struct EngineRig {
    std::shared_ptr<ScriptedWindowSystem> world = std::make_shared<ScriptedWindowSystem>();
    std::shared_ptr<MemoryLayoutStore> store = std::make_shared<MemoryLayoutStore>();
    std::vector<EngineEvent> events;
    Engine engine;
    EngineTestAccess steps{engine};

    // A store may be shared between rigs, as the one on disk is between boots.
    explicit EngineRig(EngineSettings settings = {},
                       std::shared_ptr<MemoryLayoutStore> sharedStore = nullptr)
        : store(sharedStore ? std::move(sharedStore) : std::make_shared<MemoryLayoutStore>()),
          engine(world, store, std::move(settings)) {
        engine.setOnEvent([this](const EngineEvent& event) { events.push_back(event); });
    }

    void builtInOnly() { world->addDisplay(builtInUUID, builtInFrame); }
    void bothDisplays() {
        world->addDisplay(externalUUID, externalFrame);
        world->addDisplay(builtInUUID, builtInFrame);
    }

    DisplayConfiguration displays() const { return DisplayConfiguration(world->displayList); }
    std::optional<Layout> stored() const {
        const auto layout = store->layout(displays());
        return layout ? std::optional<Layout>(*layout) : std::nullopt;
    }
    // The stored layout of the current displays; an empty one, and a failure, when absent.
    Layout storedLayout() const {
        std::optional<Layout> layout = stored();
        if (!layout) {
            ADD_FAILURE() << "no layout stored for the current displays";
            return Layout{};
        }
        return *layout;
    }

    // Ticks from `from` to `to` inclusive, every `step` seconds.
    void tickEvery(double step, double from, double to) {
        for (double t = from; t <= to + 1e-9; t += step) {
            engine.tick(at(t));
        }
    }

    // The events announced since the last call.
    std::vector<EngineEvent> takeEvents() { return std::exchange(events, {}); }

    void excludeBundle(const std::string& bundleID) {
        EngineSettings settings = steps.settings();
        settings.excludedBundleIDs.insert(bundleID);
        engine.updateSettings(settings);
    }
    void setAutoRestore(bool on) {
        EngineSettings settings = steps.settings();
        settings.autoRestore = on;
        engine.updateSettings(settings);
    }
};

// Frames of a layout's windows by window number, for compact comparisons.
inline std::optional<Rect> savedFrame(const Layout& layout, WindowNumber number) {
    for (const SavedWindow& window : layout.windows) {
        if (window.windowNumber == number) {
            return window.frame;
        }
    }
    return std::nullopt;
}

} // namespace test
} // namespace kelvane
