// The state machine that decides when the window arrangement is saved, when a changed display
// configuration has settled, what is restored and how the restore is verified. It has no
// thread, timer or lock: every operation runs on the caller's one serial queue and takes the
// current time as `now`.
#pragma once

#include "kelvane/engine_event.hpp"
#include "kelvane/engine_settings.hpp"
#include "kelvane/layout_store.hpp"
#include "kelvane/records.hpp"
#include "kelvane/time_point.hpp"
#include "kelvane/window_system.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace kelvane {

namespace test {
class EngineTestAccess;
} // namespace test

// Who a restore is for. An automatic one also remembers the windows that exist but cannot be
// seen yet; its verification pass does the same but keeps quiet unless it moved a window. A
// layout the user chose (a snapshot) is restored as a manual one and, beyond it, sends the
// windows that cannot be seen to their desktops and restacks them as saved. Its verification
// pass keeps quiet the same way but, like any manual restore, adds nothing to pending. Every
// kind puts a window back on its saved desktop; only the user's choice changes the stacking.
enum class RestoreKind { manual, automatic, verification, chosen, chosenVerification };

// Whether a capture hands its result to onEvent.
enum class Announce { yes, no };

class Engine {
public:
    using EventCallback = std::function<void(const EngineEvent&)>;

    // Both services must be present; the engine keeps them for its whole life.
    Engine(std::shared_ptr<WindowSystem> system, std::shared_ptr<LayoutStore> store,
           EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Settings and reporting ---

    // Replaces the whole record; a settle tracker already running keeps its durations.
    void updateSettings(EngineSettings settings);
    // Called synchronously with every announced event; empty means absent.
    void setOnEvent(EventCallback callback);

    // --- What the shell calls ---

    // Settling or verifying: the shell then ticks twice as often. Sleep is not busy.
    bool isBusy() const;

    void tick(TimePoint now);
    // Reads the displays only and, when they changed without a notification, starts settling as
    // screensChanged does: what a tick notices first, without the rest of its work. Nothing
    // while busy or asleep.
    void checkDisplays(TimePoint now);
    // Screen parameters changed, the machine woke or its screens woke.
    void screensChanged(TimePoint now);
    // The machine or its screens are about to sleep; the last save is done when this returns.
    void prepareForSleep(TimePoint now);
    // The active Space changed: windows that just became visible are placed at once.
    void spaceChanged(TimePoint now);
    // "Save Layout Now": absent when there was nothing to save.
    std::optional<EngineEvent> saveNow(TimePoint now);
    // "Restore Layout Now": absent when there are no displays.
    std::optional<EngineEvent> restoreNow();

    // The layout of what is on screen now, exactly as a save would store it, without storing
    // it: what a named snapshot keeps. Absent when there is nothing to save.
    std::optional<Layout> currentLayout(TimePoint now);
    // Moves the windows to a layout the user chose (a named snapshot), fitted to the current
    // displays as an adapted layout is when they differ, then verifies it like an automatic
    // restore. Announced like "Restore Layout Now"; `busy` while the displays are settling;
    // absent when there are no displays.
    std::optional<EngineEvent> restoreLayout(const Layout& layout, TimePoint now);

    // --- State, readable for the shell's status ---

    // While busy: when a tick next has something to do (the display configuration counts as
    // settled, or the verification pass is due), so that the shell can tick right then.
    std::optional<TimePoint> nextDeadline() const;
    // From prepareForSleep until the next screensChanged.
    bool asleep() const;

private:
    // Tests and benchmarks read the rest of the state and drive each step on its own through
    // this one class.
    friend class test::EngineTestAccess;

    // The state and the steps the operations are made of (core/src/engine_state.hpp).
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kelvane
