// What X11WindowSystem keeps between calls: its connection, what the latest listing, owner map
// and display read found, and the events that tell when each went out of date.
#pragma once

#include "kelvane/x11/x11_window_system.hpp"

#include "kelvane/boot_id.hpp"

#include "x11_connection.hpp"
#include "x11_events.hpp"
#include "x11_queries.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

namespace kelvane {

class X11EventWatcher;

struct X11WindowSystem::Impl {
    using Clock = std::chrono::steady_clock;

    struct Listed {
        xcb_window_t window;
        x11::FrameExtents extents;
        Rect frame;
        std::optional<Maximized> maximized;
        bool fixedSize = false;
    };

    template <class T> struct Stamped {
        T value;
        Clock::time_point at;
    };

    // A listing as it was read, and the monitors it judged maximised windows against.
    struct Listing {
        std::vector<LiveWindow> windows;
        std::vector<Listed> listed;
        std::vector<Rect> monitorFrames;
        Clock::time_point at;
        std::optional<DesktopSet> desktops;
    };

    Options options;
    std::shared_ptr<X11EventWatcher> events; // read on the owner's thread, shared with the shell
    ProcessID ownPID = static_cast<ProcessID>(getpid());
    std::unique_ptr<x11::X11Connection> connection;
    Cost cost;
    std::vector<Listed> listed;                 // the latest windows() result, by id - 1
    std::optional<DesktopSet> desktops;         // as the latest windows() found them
    BootSessionFile bootSession{std::string()}; // set from the options

    x11::MonitorCache monitors;
    std::optional<Stamped<OwnerMap>> owners;
    std::optional<Stamped<std::vector<DisplayInfo>>> listedDisplays;
    // Given again while no event on this connection says that anything it read changed.
    std::optional<Listing> listing;
    // The displays read on their own last, and when.
    std::optional<Stamped<std::vector<DisplayInfo>>> readDisplays;
    // When this connection last waited for a reply: every event the server sent before it had
    // arrived by then.
    Clock::time_point lastRoundTrip;

    // Windows whose process neither the server nor the window itself names stand for a process
    // of their own, with a negative number no real process has. The server gives a relaunched
    // client the window ids of its previous run, so a window keeps its number only while it
    // lives: its destruction, which this connection watches, retires the number for good.
    std::unordered_map<xcb_window_t, ProcessID> standIns;
    std::uint32_t standInBase = std::random_device{}();
    std::uint32_t standInsGiven = 0;

    // The connection for a new call, opened again when the last one was lost, with what the
    // events received since the previous call make out of date forgotten.
    x11::X11Connection* begin(bool keepListedDisplays = false);
    void absorbEvents();
    ProcessID processOf(const x11::ClientWindow& client);
    // Every client, hidden ones included, to its process.
    OwnerMap ownersOf(const std::vector<x11::ClientWindow>& clients);
    // The listing kept, when nothing since says it is out of date; makes sure first that every
    // event sent before this call has arrived.
    const Listing* keptListing();
    // Moves the listed window, and maximises it that way when asked.
    void place(std::int64_t windowID, const Rect& frame, std::optional<Maximized> wanted);
};

} // namespace kelvane
