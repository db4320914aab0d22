// The engine's private steps and the state the shell never reads, for tests and benchmarks that
// drive each step on its own and check where it left the engine.
#pragma once

#include "kelvane/engine.hpp"
#include "kelvane/settle_tracker.hpp"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kelvane::test {

class EngineTestAccess {
public:
    explicit EngineTestAccess(Engine& engine) : engine_(engine) {}

    // --- The state, as the engine keeps it ---

    const EngineSettings& settings() const;
    const Engine::EventCallback& onEvent() const;
    // The most recently announced event.
    const std::optional<EngineEvent>& lastEvent() const;
    // Present while the display configuration is settling.
    const std::optional<SettleTracker>& tracker() const;
    // Present after an automatic restore: when its verification pass is due.
    const std::optional<TimePoint>& verifyAt() const;
    // Where the next periodic save is counted from.
    const std::optional<TimePoint>& lastSaveAt() const;
    // The configuration key last accepted as the current configuration.
    const std::optional<std::string>& knownKey() const;
    // End of the manual hold.
    const std::optional<TimePoint>& holdUntil() const;
    // Windows of the restored layout that exist but were not visible at the restore.
    const std::unordered_set<WindowNumber>& pending() const;
    // Windows that did not reach their saved origin, with the frame where each one stayed.
    const std::unordered_map<WindowNumber, Rect>& stuck() const;
    const std::unordered_set<WindowNumber>& leftAway() const;
    // Configuration keys whose latest save did not reach the disk.
    const std::unordered_set<std::string>& unsaved() const;
    // The layout of the latest restoreLayout, fitted to the displays.
    const std::optional<Layout>& userLayout() const;

    // --- The steps ---

    DisplayConfiguration currentDisplays();
    std::vector<LiveWindow> eligibleWindows();
    bool isHeld(TimePoint now);
    // A copy, so that tests can compare and change it as a value.
    std::optional<Layout> restorableLayout(const DisplayConfiguration& displays);
    void announce(const EngineEvent& event);
    std::optional<EngineEvent> capture(const DisplayConfiguration& displays, TimePoint now,
                                       Announce announceResult);
    std::optional<EngineEvent> restore(const DisplayConfiguration& displays, RestoreKind kind);
    void markStuck(const DisplayConfiguration& displays);
    void restorePending(const DisplayConfiguration& displays);

private:
    Engine& engine_;
};

} // namespace kelvane::test
