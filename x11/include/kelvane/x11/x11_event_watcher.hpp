// Kelvane's watch on an X display: RandR screen changes, the current desktop
// (_NET_CURRENT_DESKTOP) and the client list (_NET_CLIENT_LIST) as events, the running
// applications behind the client list, and whether an EWMH window manager runs, all over one
// connection of its own. It never waits on its own: the owner waits for its event descriptor to
// become readable and then calls readEvents. Safe to call from several threads: the window
// system reads the events on the engine's, the shell asks for trust and applications on its own.
#pragma once

#include "kelvane/records.hpp"
#include "kelvane/window_system_events.hpp"
#include "kelvane/x11/x11_window_system.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

// One client of the window manager, as the list of applications needs it.
struct X11Application {
    std::optional<ProcessID> pid;
    std::string applicationID; // as X11WindowSystem names the window's application; may be empty
    bool regular = true;       // window type normal or unset
};

class X11EventWatcher {
public:
    // Empty: the DISPLAY variable. Connects at once; a display that cannot be reached is tried
    // again by ensureConnected, isTrusted and runningApplications.
    explicit X11EventWatcher(std::string displayName = {});
    ~X11EventWatcher();

    X11EventWatcher(const X11EventWatcher&) = delete;
    X11EventWatcher& operator=(const X11EventWatcher&) = delete;

    // Connects when not connected, or again when the connection was lost; true when one is open.
    bool ensureConnected();
    bool isConnected() const;
    // Readable while there is something for readEvents; the same descriptor across every
    // reconnection, -1 only when the system refused one.
    int eventDescriptor() const;

    // What changed since the previous call, a burst of events counting once for each thing;
    // `connectionLost` once for a connection that broke, here or in another call.
    WindowSystemChanges readEvents();

    // The managed clients, in client-list order; empty without a connection.
    std::vector<X11Application> runningApplications();

    // Whether an EWMH window manager runs on the display. Asked of the server once and then
    // again only when the window manager's check window or the root's mention of it changed.
    bool isTrusted();

    // The cost of the latest call on this instance.
    X11WindowSystem::Cost lastCost() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace kelvane
