// The pipelined reads behind X11WindowSystem: each sends every request it needs, then collects
// the replies. Absent means the connection failed on the way; a window that vanished meanwhile
// is simply missing from the result.
#pragma once

#include "display_uuid.hpp"
#include "kelvane/records.hpp"
#include "x11_connection.hpp"

#include <xcb/randr.h>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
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
    bool normalType = false; // normal or untyped
    bool ordinary = false;   // and neither hidden, full screen nor left out of the taskbar
    std::optional<Maximized> maximized; // as the window manager's state says
    bool fixedSize = false;             // its size hints name one size only
    std::optional<Rect> workArea;       // reported for its desktop
    bool shown = false; // on a desktop in sight: the current one, or one another output shows
    std::optional<DesktopIndex> desktop; // as _NET_WM_DESKTOP says; allDesktops when sticky
};

// The window manager's client list, each client once, the current desktop and the corner of
// each desktop (x, y pairs; a window manager with a workspace per output gives each its output's).
struct RootState {
    std::vector<xcb_window_t> clients;
    std::optional<std::uint32_t> currentDesktop;
    std::vector<std::uint32_t> viewports;
    std::vector<std::uint32_t> workAreas; // x, y, width, height for each desktop
    std::optional<std::uint32_t> desktopCount;
    std::vector<std::string> desktopNames;
};
std::optional<RootState> readClientList(X11Connection& connection);

// Every client the window manager lists, in its order, with only its pid: the server's answer
// for local clients (X-Resource), else _NET_WM_PID.
std::optional<std::vector<ClientWindow>> readClientOwners(X11Connection& connection);

// Every client the window manager lists, in its order, with all it takes to filter and list it;
// pids as in readClientOwners. `alsoSend` adds requests of the caller's about the clients
// listed to the last batch; `beforeReading` sends the caller's requests about a client ahead of
// the client's own.
using AlsoSend = std::function<void(const std::vector<xcb_window_t>& clients)>;
// With `rootState`, the root's state read on the way is left there.
std::optional<std::vector<ClientWindow>>
readClients(X11Connection& connection, const AlsoSend& alsoSend = {},
            RootState* rootState = nullptr,
            const std::function<void(xcb_window_t)>& beforeReading = {});

// Whether one client is maximised now, and its frame extents and border now; absent when it is
// gone or the connection failed.
struct FrameState {
    bool maximized = false;
    FrameExtents extents;
};
std::optional<FrameState> readFrameState(X11Connection& connection, xcb_window_t window);

// Whether an EWMH window manager runs: the root names a check window that names itself. The
// check window, when there is one; with `watch`, this connection is told of its property
// changes and its destruction from then on.
struct WindowManagerCheck {
    bool running = false;
    xcb_window_t checkWindow = XCB_WINDOW_NONE;
};
std::optional<WindowManagerCheck> readWindowManagerCheck(X11Connection& connection, bool watch);

// What stays true of monitors between RandR changes: the text of each monitor name (an atom
// never changes its name) and the EDID identity of each output. The EDIDs are forgotten on
// every RandR event, since a different monitor may now be plugged into the same output.
struct MonitorCache {
    std::unordered_map<xcb_atom_t, std::string> names;
    std::unordered_map<std::uint32_t, std::optional<EDIDIdentity>> edids;
};

// The active RandR monitors, in one round trip when the cache knows them all. The request may
// go out with another batch (sendMonitorsRequest) and be finished after it was collected.
struct MonitorsRequest {
    xcb_randr_get_monitors_cookie_t cookie;
};
std::optional<MonitorsRequest> sendMonitorsRequest(X11Connection& connection);
std::optional<std::vector<DisplayInfo>> finishDisplays(X11Connection& connection,
                                                       std::optional<MonitorsRequest> request,
                                                       MonitorCache& cache);
std::optional<std::vector<DisplayInfo>> readDisplays(X11Connection& connection,
                                                     MonitorCache& cache);

} // namespace kelvane::x11
