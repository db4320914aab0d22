// The window system of Kelvane on Linux: RandR 1.5 monitors and the clients of an EWMH window
// manager, read and moved over one XCB connection. Every listing sends all of its requests before
// it waits for the first reply, so it costs a few round trips whatever the number of windows.
#pragma once

#include "kelvane/window_system.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvane {

class X11EventWatcher;

class X11WindowSystem final : public WindowSystem {
public:
    struct Options {
        std::string displayName;                                    // empty: the DISPLAY variable
        std::string bootIDPath = "/proc/sys/kernel/random/boot_id"; // read by bootSession()
        // How long a listing stands while no event says it changed; zero lists on every call
        // (what a benchmark of the listing itself wants).
        std::chrono::milliseconds listingKeptAtMost = std::chrono::minutes(10);
    };

    // What the latest call cost on the wire; tests and benchmarks read it after each call.
    struct Cost {
        std::uint64_t connections = 0; // connections opened
        std::uint64_t requests = 0;    // requests sent
        std::uint64_t roundTrips = 0;  // times the call waited for the server after sending
        friend bool operator==(const Cost&, const Cost&) = default;
    };

    // Connects to $DISPLAY, or to the display named in the options. A display that cannot be
    // reached gives empty results; every later call tries to connect again.
    X11WindowSystem();
    explicit X11WindowSystem(Options options);
    // Its events read from `events`, which the shell also asks for trust and applications;
    // without one, it opens one of its own when the owner first asks for its event descriptor.
    X11WindowSystem(Options options, std::shared_ptr<X11EventWatcher> events);
    ~X11WindowSystem() override;

    X11WindowSystem(const X11WindowSystem&) = delete;
    X11WindowSystem& operator=(const X11WindowSystem&) = delete;

    // The active RandR monitors, frames in root coordinates, uuid from the EDID of the monitor's
    // output or else from the monitor's name. One round trip: monitor names and EDIDs are kept
    // until a RandR event; right after a listing, which read the monitors too, none.
    std::vector<DisplayInfo> displays() override;

    // The normal windows of other processes on the current desktop (or sticky), neither hidden,
    // full screen nor left out of the taskbar, with an application id; frames are outer frames
    // with decorations; pids as in windowOwners; desktops from _NET_WM_DESKTOP (sticky: every
    // desktop) and stacking places from the order in which the server stacks their frames. The
    // latest listing is given again while no event on this connection says that anything it
    // read changed (at most as long as the options say): at the cost of one round trip, none
    // right after a display read.
    std::vector<LiveWindow> windows() override;

    // Puts the window's outer frame, decorations included, exactly on the frame given (within
    // the protocol's 16-bit ranges). A maximised window is released first unless it is there.
    void move(std::int64_t windowID, const Rect& frame) override;
    // The same, then maximised that way again, on the monitor the frame lies on.
    void moveMaximized(std::int64_t windowID, const Rect& frame, Maximized maximized) override;

    // Sends a client the window manager lists to a desktop (allDesktops: every one) with the
    // EWMH request, which reaches minimised windows and those on other desktops alike.
    void moveToDesktop(WindowNumber window, DesktopIndex desktop) override;
    // Raises the listed windows in turn, the last on top, without giving any the focus.
    void restack(const std::vector<std::int64_t>& lowestFirst) override;
    // _NET_NUMBER_OF_DESKTOPS and _NET_DESKTOP_NAMES as the latest listing read them; per
    // output where desktops have different _NET_DESKTOP_VIEWPORT corners (i3).
    std::optional<DesktopSet> desktopSet() override;

    // Every managed client on every desktop, hidden ones included, to its process: the one the
    // X server names (X-Resource, local clients), else _NET_WM_PID, else a negative number that
    // stands for the window's own process while the window lives. The map the latest listing
    // read is given again until the client list changes (at most ten minutes).
    OwnerMap windowOwners() override;

    // The kernel's boot id, or "unknown".
    std::string bootSession() override;

    // RandR changes, the current desktop and the client list, read on the event watcher's
    // connection; a connection that broke is told once and opened again by the watcher.
    int eventDescriptor() override;
    void dispatchEvents(WindowSystemObserver& observer) override;

    // Whether a connection to the X server is open now.
    bool isConnected() const;

    // The cost of the latest public call on this instance.
    Cost lastCost() const;

    // What permission means on Linux: the display can be reached and an EWMH window manager
    // runs on it. Opens a short connection of its own, so it may be called from any thread;
    // the application asks its X11EventWatcher instead, which keeps the answer.
    static bool isTrusted(const std::string& displayName = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace kelvane
