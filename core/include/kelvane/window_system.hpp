// The one interface through which the engine sees and changes the screen, and hears what changed
// on it. Implementations fold every failure into an empty list, an empty map, an ignored move or
// the text "unknown", and are called from one thread only: the owner's, which is also the
// thread its observer is told on.
#pragma once

#include "kelvane/records.hpp"
#include "kelvane/window_system_events.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // One entry per active display whose UUID can be read, in no particular order.
    virtual std::vector<DisplayInfo> displays() = 0;

    // The ordinary, visible, non-minimised, non-full-screen windows of other applications, in
    // application order and then window order, numbered afresh 1, 2, 3 ... on every call. Each
    // tells its desktop and its stacking place where the window system can.
    virtual std::vector<LiveWindow> windows() = 0;

    // Moves the window that carried this id in the latest listing; any other id is ignored.
    virtual void move(std::int64_t windowID, const Rect& frame) = 0;

    // The same, and the window maximised that way on the display it then is on. A window system
    // that keeps no such state only moves it.
    virtual void moveMaximized(std::int64_t windowID, const Rect& frame, Maximized maximized) {
        (void)maximized;
        move(windowID, frame);
    }

    // Puts the window the window server knows by this number on that desktop (allDesktops: on
    // every one), a minimised one or one on another desktop too, without showing it. A window
    // system without desktops ignores it.
    virtual void moveToDesktop(WindowNumber window, DesktopIndex desktop) {
        (void)window;
        (void)desktop;
    }

    // The desktops as the latest listing found them; absent where the window system does not
    // tell, which holds only for one whose desktops, if any, every display shares.
    virtual std::optional<DesktopSet> desktopSet() { return std::nullopt; }

    // Stacks the windows that carried these ids in the latest listing in this order, the first
    // lowest, above the other windows of their desktops, without moving the focus where the
    // platform allows; other ids are ignored. A window system that cannot restack ignores it.
    virtual void restack(const std::vector<std::int64_t>& lowestFirst) { (void)lowestFirst; }

    // Every window the window server knows, on every Space, hidden ones included.
    virtual OwnerMap windowOwners() = 0;

    // The same text throughout one boot, another after a restart, "unknown" when unreadable.
    virtual std::string bootSession() = 0;

    // --- The event side ---
    // Readable while the window system has changes to tell, the same descriptor for its whole
    // life; -1 for one that never tells, whose owner only asks. The owner waits on it (it never
    // waits itself) and then calls dispatchEvents.
    virtual int eventDescriptor() { return -1; }
    // Tells `observer` what changed since the previous call, if anything, and returns without
    // waiting for the server.
    virtual void dispatchEvents(WindowSystemObserver& observer) { (void)observer; }
};

inline constexpr const char* unknownBootSession = "unknown";

} // namespace kelvane
