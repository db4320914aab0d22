// The X11 window system's state between calls, shared by the files that implement it: the
// connection, the latest listing, the caches events make out of date, and the stand-in processes.
#pragma once

#include "kelvane/x11/x11_window_system.hpp"

#include "kelvane/boot_id.hpp"

#include "x11_connection.hpp"
#include "x11_events.hpp"
#include "x11_queries.hpp"

#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

namespace kelvane {

struct X11WindowSystem::Impl {
    using Clock = std::chrono::steady_clock;
    using X11Connection = x11::X11Connection;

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

    Options options;
    std::shared_ptr<X11EventWatcher> events; // read on the owner's thread, shared with the shell
    ProcessID ownPID = static_cast<ProcessID>(getpid());
    std::unique_ptr<X11Connection> connection;
    Cost cost;
    std::vector<Listed> listed;                 // the latest windows() result, by id - 1
    std::optional<DesktopSet> desktops;         // as the latest windows() found them
    BootSessionFile bootSession{std::string()}; // set from the options

    x11::MonitorCache monitors;
    std::optional<Stamped<OwnerMap>> owners;
    std::optional<Stamped<std::vector<DisplayInfo>>> listedDisplays;

    // Windows whose process neither the server nor the window itself names stand for a process
    // of their own, with a negative number no real process has. The server gives a relaunched
    // client the window ids of its previous run, so a window keeps its number only while it
    // lives: its destruction, which this connection watches, retires the number for good.
    std::unordered_map<xcb_window_t, ProcessID> standIns;
    std::uint32_t standInBase = std::random_device{}();
    std::uint32_t standInsGiven = 0;

    // The connection for a new call, opened again when the last one was lost, with what the
    // events received since the previous call make out of date forgotten.
    X11Connection* begin(bool keepListedDisplays = false) {
        cost = {};
        // Any call but the owner map's makes the monitors read with the listing old.
        if (!keepListedDisplays) {
            listedDisplays.reset();
        }
        if (connection && connection->broken()) {
            connection.reset();
        }
        if (!connection) {
            // Window ids of a server that went away may name other windows on the next one.
            listed.clear();
            monitors = {};
            owners.reset();
            listedDisplays.reset();
            standIns.clear();
            connection = X11Connection::open(options.displayName, cost);
            if (connection) {
                connection->watchRoot();
            }
        }
        if (connection) {
            connection->beginCall(cost);
            absorbEvents();
        }
        return connection.get();
    }

    void absorbEvents() {
        const x11::RootChanges changes = x11::drainEvents(*connection);
        if (changes.screens) {
            monitors.edids.clear();
            listedDisplays.reset();
        }
        if (changes.clientList) {
            owners.reset();
        }
        for (const xcb_window_t window : changes.destroyed) {
            if (standIns.erase(window) > 0) {
                owners.reset();
            }
        }
    }

    ProcessID processOf(const x11::ClientWindow& client) {
        if (client.pid) {
            return *client.pid;
        }
        if (const auto known = standIns.find(client.window); known != standIns.end()) {
            return known->second;
        }
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        connection->sent(xcb_change_window_attributes(connection->get(), client.window,
                                                      XCB_CW_EVENT_MASK, &mask));
        const auto number =
            -static_cast<ProcessID>(1 + ((standInBase + standInsGiven++) & 0x3fffffffu));
        standIns.emplace(client.window, number);
        return number;
    }

    // Moves the listed window, and maximises it that way when asked.
    void place(std::int64_t windowID, const Rect& frame, std::optional<Maximized> wanted);

    // Every client, hidden ones included, to its process.
    OwnerMap ownersOf(const std::vector<x11::ClientWindow>& clients) {
        // Destructions received with the replies came before the replies were written.
        absorbEvents();
        OwnerMap map;
        map.reserve(clients.size());
        for (const x11::ClientWindow& client : clients) {
            map[client.window] = processOf(client);
        }
        connection->flush();
        return map;
    }
};

} // namespace kelvane
