// The engine's private steps, for tests and benchmarks that drive each one on its own.
#pragma once

#include "kelvane/engine.hpp"

#include <optional>
#include <vector>

namespace kelvane::test {

class EngineTestAccess {
public:
    explicit EngineTestAccess(Engine& engine) : engine_(engine) {}

    DisplayConfiguration currentDisplays() { return engine_.currentDisplays(); }
    std::vector<LiveWindow> eligibleWindows() { return engine_.eligibleWindows(); }
    bool isHeld(TimePoint now) { return engine_.isHeld(now); }
    // A copy, so that tests can compare and change it as a value.
    std::optional<Layout> restorableLayout(const DisplayConfiguration& displays) {
        const auto layout = engine_.restorableLayout(displays);
        return layout ? std::optional<Layout>(*layout) : std::nullopt;
    }
    void announce(const EngineEvent& event) { engine_.announce(event); }
    std::optional<EngineEvent> capture(const DisplayConfiguration& displays, TimePoint now,
                                       Announce announceResult) {
        return engine_.capture(displays, now, announceResult);
    }
    std::optional<EngineEvent> restore(const DisplayConfiguration& displays, RestoreKind kind) {
        return engine_.restore(displays, kind);
    }
    void markStuck(const DisplayConfiguration& displays) { engine_.markStuck(displays); }
    void restorePending(const DisplayConfiguration& displays) { engine_.restorePending(displays); }

private:
    Engine& engine_;
};

} // namespace kelvane::test
