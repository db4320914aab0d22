// The pipelined reads behind X11WindowSystem: each sends every request it needs, then collects
// the replies. Absent means the connection failed on the way; a window that vanished meanwhile
// is simply missing from the result.
#pragma once

#include "kelvane/records.hpp"
#include "x11_connection.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kelvane::x11 {

struct FrameExtents {
    std::int32_t left = 0, right = 0, top = 0, bottom = 0;
    std::int32_t border = 0; // the client window's own border
    friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

struct ClientWindow {
    xcb_window_t window = XCB_WINDOW_NONE;
    std::optional<ProcessID> pid;
    std::string bundleID; // empty: no application id
    std::string title;
    Rect frame; // outer frame with decorations, root coordinates
    FrameExtents extents;
    bool ordinary = false;  // normal or untyped, neither hidden nor full screen
    bool maximized = false; // in either direction
    bool onCurrentDesktop = false;
};

// Every client the window manager lists, in its order, with only its pid.
std::optional<std::vector<ClientWindow>> readClientOwners(X11Connection& connection);

// Every client the window manager lists, in its order, with all it takes to filter and list it.
std::optional<std::vector<ClientWindow>> readClients(X11Connection& connection);

// Whether one client is maximised now, and its frame extents and border now; absent when it is
// gone or the connection failed.
struct FrameState {
    bool maximized = false;
    FrameExtents extents;
};
std::optional<FrameState> readFrameState(X11Connection& connection, xcb_window_t window);

// The active RandR monitors.
std::optional<std::vector<DisplayInfo>> readDisplays(X11Connection& connection);

} // namespace kelvane::x11
