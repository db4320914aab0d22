// The state machine that decides when the window arrangement is saved, when a changed display
// configuration has settled, what is restored and how the restore is verified. It has no
// thread, timer or lock: every operation runs on the caller's one serial queue and takes the
// current time as `now`.
#pragma once

#include "kelvane/engine_event.hpp"
#include "kelvane/engine_settings.hpp"
#include "kelvane/layout_store.hpp"
#include "kelvane/records.hpp"
#include "kelvane/settle_tracker.hpp"
#include "kelvane/time_point.hpp"
#include "kelvane/window_system.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kelvane {

namespace test {
class EngineTestAccess;
} // namespace test

// Who a restore is for. An automatic one also remembers the windows that exist but cannot be
// seen yet; its verification pass does the same but keeps quiet unless it moved a window. The
// verification pass of a layout the user chose keeps quiet the same way but, like any manual
// restore, adds nothing to pending.
enum class RestoreKind { manual, automatic, verification, chosenVerification };

// Whether a capture hands its result to onEvent.
enum class Announce { yes, no };

class Engine {
public:
    using EventCallback = std::function<void(const EngineEvent&)>;

    // Both services must be present; the engine keeps them for its whole life.
    Engine(std::shared_ptr<WindowSystem> system, std::shared_ptr<LayoutStore> store,
           EngineSettings settings = {});

    // --- Settings and reporting ---

    const EngineSettings& settings() const { return settings_; }
    // Replaces the whole record; a settle tracker already running keeps its durations.
    void updateSettings(EngineSettings settings) { settings_ = std::move(settings); }

    // Called synchronously with every announced event; empty means absent.
    const EventCallback& onEvent() const { return onEvent_; }
    void setOnEvent(EventCallback callback) { onEvent_ = std::move(callback); }

    // The most recently announced event.
    const std::optional<EngineEvent>& lastEvent() const { return lastEvent_; }

    // --- What the shell calls ---

    // Settling or verifying: the shell then ticks twice as often. Sleep is not busy.
    bool isBusy() const { return tracker_.has_value() || verifyAt_.has_value(); }

    void tick(TimePoint now);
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

    // --- State, readable for the shell's status and for tests ---

    // Present while the display configuration is settling.
    const std::optional<SettleTracker>& tracker() const { return tracker_; }
    // Present after an automatic restore: when its verification pass is due.
    const std::optional<TimePoint>& verifyAt() const { return verifyAt_; }
    // While busy: when a tick next has something to do (the display configuration counts as
    // settled, or the verification pass is due), so that the shell can tick right then.
    std::optional<TimePoint> nextDeadline() const {
        return tracker_ ? std::optional<TimePoint>(tracker_->deadline()) : verifyAt_;
    }
    // Where the next periodic save is counted from.
    const std::optional<TimePoint>& lastSaveAt() const { return lastSaveAt_; }
    // The configuration key last accepted as the current configuration.
    const std::optional<std::string>& knownKey() const { return knownKey_; }
    // From prepareForSleep until the next screensChanged.
    bool asleep() const { return asleep_; }
    // End of the manual hold: until then periodic and pre-sleep saving is suspended.
    const std::optional<TimePoint>& holdUntil() const { return holdUntil_; }
    // Windows of the restored layout that exist but were not visible at the restore.
    const std::unordered_set<WindowNumber>& pending() const { return pending_; }
    // Windows that did not reach their saved origin, with the frame where each one stayed.
    const std::unordered_map<WindowNumber, Rect>& stuck() const { return stuck_; }
    // The windows the latest verification pass left away from their places, until the next
    // capture tells whether they stayed there.
    const std::unordered_set<WindowNumber>& leftAway() const { return leftAway_; }
    // Configuration keys whose latest save did not reach the disk: the next capture of one
    // writes again, even when nothing changed.
    const std::unordered_set<std::string>& unsaved() const { return unsaved_; }
    // The layout of the latest restoreLayout, fitted to the displays: its verification pass and
    // its stuck windows refer to it until the displays change, the user saves or restores.
    const std::optional<Layout>& userLayout() const { return userLayout_; }

private:
    // Tests and benchmarks drive each step below on its own through this one class.
    friend class test::EngineTestAccess;

    // --- The steps the operations above are made of ---

    // The window system's displays, sorted by uuid.
    DisplayConfiguration currentDisplays();
    // The live windows minus those of excluded applications, in window-system order.
    std::vector<LiveWindow> eligibleWindows();
    // Whether a manual hold is in force at `now`; clears a hold that has run out.
    bool isHeld(TimePoint now);
    // The layout saved for exactly these displays, else the latest of the same set re-fitted to
    // them; without window numbers when it was saved in another boot. Shared with the store
    // unless it had to be changed; `exact` tells whether the store held these very displays.
    std::shared_ptr<const Layout> restorableLayout(const DisplayConfiguration& displays);
    std::shared_ptr<const Layout> restorableLayout(const DisplayConfiguration& displays,
                                                   bool& exact);
    // Records the event as lastEvent and hands it to onEvent.
    void announce(const EngineEvent& event);
    // Saves what is on screen unless it equals the stored layout of these displays (and that
    // one reached the disk). A failed write is always announced, and so is the first write
    // that succeeds after one failed; otherwise `announceResult` decides.
    std::optional<EngineEvent> capture(const DisplayConfiguration& displays, TimePoint now,
                                       Announce announceResult);
    // As capture; with `into`, the layout goes there instead of to the store or onEvent.
    std::optional<EngineEvent> capture(const DisplayConfiguration& displays, TimePoint now,
                                       Announce announceResult, Layout* into);
    // Moves the visible windows of the applicable layout; an automatic restore also remembers
    // the windows that exist but cannot be seen yet in pending.
    std::optional<EngineEvent> restore(const DisplayConfiguration& displays, RestoreKind kind);
    // The same with a given layout, already fitted to the displays.
    std::optional<EngineEvent> restoreFrom(const Layout& layout, RestoreKind kind);
    // Records in stuck the windows of the applicable layout that are away from their origin.
    void markStuck(const DisplayConfiguration& displays);
    void markStuckAgainst(const Layout& layout);
    // Places the pending windows that have become visible and forgets those that are gone.
    void restorePending(const DisplayConfiguration& displays);

    // --- Parts of a capture ---

    // The saved window to keep for a live window that is still where it got stuck, else null;
    // a stuck window that moved on is forgotten.
    const SavedWindow* keptStuckPlace(const LiveWindow& live, const SavedWindow* saved);
    // The window of the layout the user chose that a stuck live window was meant to reach.
    const SavedWindow* chosenPlace(const LiveWindow& live) const;
    // Forgets the stuck windows the window server no longer lists.
    void forgetClosedStuckWindows(const OwnerMap& owners);
    // The digest of a title, hashed only the first time it is seen.
    const std::string& titleDigest(const std::string& title);
    // Keeps the digest cache to the titles on screen, give or take the windows that just closed.
    void trimTitleDigests(std::size_t windowsOnScreen);

    EngineSettings settings_;
    std::optional<EngineEvent> lastEvent_;
    EventCallback onEvent_;
    std::shared_ptr<WindowSystem> system_;
    std::shared_ptr<LayoutStore> store_;
    std::optional<SettleTracker> tracker_;
    std::optional<TimePoint> verifyAt_;
    std::optional<TimePoint> lastSaveAt_;
    std::optional<std::string> knownKey_;
    bool asleep_ = false;
    std::optional<TimePoint> holdUntil_;
    std::unordered_set<WindowNumber> pending_;
    std::unordered_map<WindowNumber, Rect> stuck_;
    std::unordered_set<WindowNumber> leftAway_;
    // The latest restore announced, which a report of windows that stayed away follows.
    std::optional<EngineEvent::Restored> lastRestored_;
    std::unordered_set<std::string> unsaved_;
    std::optional<Layout> userLayout_;

    // Title digests of the windows seen by the latest capture, so an unchanged title is not
    // hashed again on every save. Only in memory, and only for windows still on screen.
    std::unordered_map<std::string, std::string> titleDigests_;
};

} // namespace kelvane
