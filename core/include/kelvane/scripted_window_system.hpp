// A window system whose world is whatever its owner scripts: displays, windows (on the current
// Space or elsewhere), extra window-server owners and a boot session. Tests change the world
// between calls; every move is recorded, and moves act on the world the way a platform would.
// Changes the test posts are told the way a real window system tells its events.
#pragma once

#include "kelvane/window_system.hpp"

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class ScriptedWindowSystem final : public WindowSystem {
public:
    struct Window {
        std::string bundleID;
        ProcessID pid = 0;
        std::optional<WindowNumber> windowNumber;
        std::string title;
        Rect frame;
        bool visible = true; // listed by windows(): on the current Space, not minimised
        bool movable = true; // a window that ignores moves keeps its frame
        bool exists = true;  // known to the window server (owners); false once closed
        std::optional<Maximized> maximized; // a plain move releases it, as window managers do
        std::optional<DesktopIndex> desktop;
        bool keepsDesktop = false; // a window that ignores being sent to another desktop
        std::optional<StackingPlace> stacking;
    };

    // The world. Windows keep their listing order; their index is their handle in this script.
    std::vector<DisplayInfo> displayList;
    std::vector<Window> windowList;
    OwnerMap extraOwners; // window-server windows that are never listed (other Spaces, panels)
    std::string session = "boot-1";
    // When set, only the windows on this desktop (or on every one) are listed.
    std::optional<DesktopIndex> currentDesktop;
    // What desktopSet() tells; unset, as a window system that does not tell.
    std::optional<DesktopSet> desktops;

    // What the engine did.
    std::vector<WindowMove> moves; // every move received, in order, ignored ones included
    std::size_t ignoredMoves = 0;  // moves whose id the latest listing did not hold
    struct DesktopMove {
        WindowNumber window = 0;
        DesktopIndex desktop = 0;
        friend bool operator==(const DesktopMove&, const DesktopMove&) = default;
    };
    std::vector<DesktopMove> desktopMoves;           // every one received, in order
    std::vector<std::vector<std::int64_t>> restacks; // every restack received, in order
    std::size_t displaysCalls = 0;
    std::size_t windowsCalls = 0;
    std::size_t ownersCalls = 0;
    std::size_t bootSessionCalls = 0;

    // Scripting helpers; each returns the affected window's index (its handle) where useful.
    std::size_t addWindow(Window window);
    std::size_t addWindow(std::string bundleID, ProcessID pid,
                          std::optional<WindowNumber> windowNumber, std::string title, Rect frame);
    Window& window(std::size_t handle) { return windowList.at(handle); }
    Window* windowNumbered(WindowNumber number);
    void close(std::size_t handle) { window(handle).exists = false; }
    void setVisible(std::size_t handle, bool visible) { window(handle).visible = visible; }
    void place(std::size_t handle, Rect frame) { window(handle).frame = frame; }

    void addDisplay(std::string uuid, Rect frame);
    // Returns whether a display with that uuid was there.
    bool removeDisplay(const std::string& uuid);
    DisplayInfo* display(const std::string& uuid);

    // The frames the world shows now, for checking where windows ended up.
    Rect frameOf(std::size_t handle) const { return windowList.at(handle).frame; }
    // The handles of the windows that have a stacking place, the lowest first.
    std::vector<std::size_t> stackingOrder() const;

    std::vector<DisplayInfo> displays() override;
    std::vector<LiveWindow> windows() override;
    void move(std::int64_t windowID, const Rect& frame) override;
    void moveMaximized(std::int64_t windowID, const Rect& frame, Maximized maximized) override;
    void moveToDesktop(WindowNumber window, DesktopIndex desktop) override;
    void restack(const std::vector<std::int64_t>& lowestFirst) override;
    std::optional<DesktopSet> desktopSet() override { return desktops; }
    OwnerMap windowOwners() override;
    std::string bootSession() override;

    // From any thread, as a platform's events arrive: told at the owner's next dispatchEvents.
    void post(const WindowSystemChanges& changes) { events_.post(changes); }
    // The dispatches that told something, readable from any thread.
    std::atomic<std::size_t> toldDispatches{0};
    int eventDescriptor() override { return events_.descriptor(); }
    void dispatchEvents(WindowSystemObserver& observer) override;

private:
    void place(std::int64_t windowID, const Rect& frame, std::optional<Maximized> maximized);

    std::vector<std::size_t> listed_; // handles of the latest listing, by id - 1
    WindowSystemEventQueue events_;
};

} // namespace kelvane
