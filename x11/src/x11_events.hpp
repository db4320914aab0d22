// What the events already received on a connection say about the things Kelvane watches: the
// displays, the current desktop, the client list, the window manager's check window, the
// windows that were destroyed and whether what a listing reads may have changed. Reading them
// never waits for the server.
#pragma once

#include "x11_connection.hpp"

#include <vector>

namespace kelvane::x11 {

struct RootChanges {
    bool screens = false;        // a RandR screen, monitor, output or output property change
    bool currentDesktop = false; // _NET_CURRENT_DESKTOP
    bool clientList = false;     // _NET_CLIENT_LIST
    bool windowManager = false;  // _NET_SUPPORTING_WM_CHECK, or the check window changed or went
    std::vector<xcb_window_t> destroyed; // windows whose structure this connection watched
    // A frame or client moved, resized, mapped, unmapped or restacked, or a property a listing
    // reads changed: as far as this connection watches them (see X11Connection::watchRoot and
    // watchClient).
    bool windows = false;

    bool any() const {
        return screens || currentDesktop || clientList || windowManager || !destroyed.empty() ||
               windows;
    }
};

// Drains the events already received; `checkWindow` is the window manager's check window this
// connection watches, if any.
RootChanges drainEvents(X11Connection& connection, xcb_window_t checkWindow = XCB_WINDOW_NONE);

// Asks for the client's property and structure changes on this connection: what tells that a
// listing of it went out of date. Sent before the client's properties are read, so that no
// change falls between the read and the watch.
void watchClient(X11Connection& connection, xcb_window_t client);

} // namespace kelvane::x11
