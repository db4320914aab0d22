// The engine's state and the steps its operations are made of: Engine forwards each operation
// here, and engine.cpp, engine_save.cpp, engine_restore.cpp and engine_tick.cpp implement them
// by concern. Private to the core; tests reach it only through their access class.
#pragma once

#include "kelvane/engine.hpp"
#include "kelvane/settle_tracker.hpp"
#include "kelvane/window_matcher.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kelvane {

// The layout to restore for a configuration, and where it came from.
struct RestorableLayout {
    // Shared with the store unless it had to be changed; null when there is none.
    std::shared_ptr<const Layout> layout;
    // The store held a layout saved for these very displays, not one re-fitted to them.
    bool exact = false;
};

// Whether a restore also sends the windows it cannot list to their desktops.
enum class Unseen { too, no };

struct Engine::State {
    State(std::shared_ptr<WindowSystem> system, std::shared_ptr<LayoutStore> store,
          EngineSettings settings);

    // --- The operations, as Engine declares them ---

    bool isBusy() const { return tracker_.has_value() || verifyAt_.has_value(); }
    void tick(TimePoint now);
    void checkDisplays(TimePoint now);
    void screensChanged(TimePoint now);
    void prepareForSleep(TimePoint now);
    void spaceChanged(TimePoint now);
    std::optional<EngineEvent> saveNow(TimePoint now);
    std::optional<EngineEvent> restoreNow();
    std::optional<Layout> currentLayout(TimePoint now);
    std::optional<EngineEvent> restoreLayout(const Layout& layout, TimePoint now);

    // --- The steps the operations are made of ---

    // The window system's displays, sorted by uuid.
    DisplayConfiguration currentDisplays();
    // The live windows minus those of excluded applications, in window-system order.
    std::vector<LiveWindow> eligibleWindows();
    // Whether a manual hold is in force at `now`; clears a hold that has run out.
    bool isHeld(TimePoint now);
    // The layout saved for exactly these displays, else the latest of the same set re-fitted to
    // them; without window numbers when it was saved in another boot.
    RestorableLayout restorableLayout(const DisplayConfiguration& displays);
    // Records the event as lastEvent and hands it to onEvent.
    void announce(const EngineEvent& event);
    // Saves what is on screen unless it equals the stored layout of these displays (and that
    // one reached the disk). A failed write is always announced, and so is the first write
    // that succeeds after one failed; otherwise `announceResult` decides. With `into`, the
    // layout goes there instead of to the store or onEvent.
    std::optional<EngineEvent> capture(const DisplayConfiguration& displays, TimePoint now,
                                       Announce announceResult, Layout* into = nullptr);
    // Moves the visible windows of the applicable layout; an automatic restore also remembers
    // the windows that exist but cannot be seen yet in pending.
    std::optional<EngineEvent> restore(const DisplayConfiguration& displays, RestoreKind kind);
    // The same with a given layout, already fitted to the displays.
    std::optional<EngineEvent> restoreFrom(const Layout& layout, RestoreKind kind);
    // Sends each paired window that is on another desktop than its saved one there, and with
    // `unseen`, every window of the layout that exists but is not listed; returns the ids of
    // the listed windows it sent.
    std::unordered_set<std::int64_t> sendToDesktops(const std::vector<SavedWindow>& targets,
                                                    const std::vector<LiveWindow>& live,
                                                    const std::vector<WindowMatcher::Pair>& pairs,
                                                    const OwnerMap& owners, Unseen unseen);
    // Restacks the paired windows in their saved order, unless they already lie in it.
    void restackAsSaved(const std::vector<SavedWindow>& targets,
                        const std::vector<LiveWindow>& live,
                        const std::vector<WindowMatcher::Pair>& pairs);
    // Whether a restore of this kind may send the layout's windows to their saved desktops: a
    // snapshot always may; a restore of the automatic layout only while the desktops are shared
    // by every display and are the ones the latest save for those displays saw (no count or name
    // changed since), as a window manager with a workspace per output renumbers its workspaces
    // as outputs come and go. Asked after a listing.
    bool desktopsHold(const Layout& layout, RestoreKind kind);
    // Records in stuck the windows of the applicable layout that are away from their origin
    // (or, where desktopsHold, on another desktop).
    void markStuck(const DisplayConfiguration& displays);
    void markStuckAgainst(const Layout& layout, RestoreKind kind);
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

    // --- The state ---

    EngineSettings settings_;
    std::optional<EngineEvent> lastEvent_;
    EventCallback onEvent_;
    std::shared_ptr<WindowSystem> system_;
    std::shared_ptr<LayoutStore> store_;
    // Present while the display configuration is settling.
    std::optional<SettleTracker> tracker_;
    // Present after an automatic restore: when its verification pass is due.
    std::optional<TimePoint> verifyAt_;
    // Where the next periodic save is counted from.
    std::optional<TimePoint> lastSaveAt_;
    // The configuration key last accepted as the current configuration.
    std::optional<std::string> knownKey_;
    bool asleep_ = false;
    // End of the manual hold: until then periodic and pre-sleep saving is suspended.
    std::optional<TimePoint> holdUntil_;
    // Windows of the restored layout that exist but were not visible at the restore.
    std::unordered_set<WindowNumber> pending_;
    // Windows that did not reach their saved origin, with the frame where each one stayed.
    std::unordered_map<WindowNumber, Rect> stuck_;
    // The windows the latest verification pass left away from their places, until the next
    // capture tells whether they stayed there.
    std::unordered_set<WindowNumber> leftAway_;
    // The latest restore announced, which a report of windows that stayed away follows.
    std::optional<EngineEvent::Restored> lastRestored_;
    // Configuration keys whose latest save did not reach the disk: the next capture of one
    // writes again, even when nothing changed.
    std::unordered_set<std::string> unsaved_;
    // The layout of the latest restoreLayout, fitted to the displays: its verification pass and
    // its stuck windows refer to it until the displays change, the user saves or restores.
    std::optional<Layout> userLayout_;

    // The desktops the latest capture of each configuration key found: what the desktop indices
    // saved for those displays refer to. Only in memory: after a start the rule falls back to
    // whether the desktops are shared by every display.
    std::unordered_map<std::string, DesktopSet> desktopSets_;

    // Title digests of the windows seen by the latest capture, so an unchanged title is not
    // hashed again on every save. Only in memory, and only for windows still on screen.
    std::unordered_map<std::string, std::string> titleDigests_;
};

} // namespace kelvane
