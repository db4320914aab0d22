// Desktops and the stacking order of the window manager's clients: read, a window sent to a
// desktop, windows raised in a given order.
#pragma once

#include "kelvane/records.hpp"
#include "x11_connection.hpp"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvane::x11 {

// The stacking order of the clients' frames as the server keeps it: the top-level windows in
// the server's tree, bottom to top, and the one each client lies in. _NET_CLIENT_LIST_STACKING
// would say the same, but fluxbox updates it only when clients come and go, not when they are
// raised. Sent with another batch, collected after it; a window manager that nests clients
// more than one window deep costs a round trip more for each further level.
struct StackingRequest {
    xcb_query_tree_cookie_t root;
    std::vector<std::pair<xcb_window_t, xcb_query_tree_cookie_t>> clients;
};
StackingRequest sendStackingRequest(X11Connection& connection,
                                    const std::vector<xcb_window_t>& clients);
// Each client's place, 0 for the lowest; a client whose frame cannot be found has none.
std::unordered_map<xcb_window_t, StackingPlace> finishStacking(X11Connection& connection,
                                                               const StackingRequest& request);

// _NET_WM_DESKTOP as a desktop: 0xFFFFFFFF is every desktop already, and so is a sticky window.
std::optional<DesktopIndex> desktopOf(std::optional<std::uint32_t> property, bool sticky);

// Asks the window manager to put the client on that desktop.
void sendToDesktop(X11Connection& connection, xcb_window_t window, DesktopIndex desktop);

// Stacks the clients in this order, the last raised and each of the others right below the one
// after it: _NET_RESTACK_WINDOW where the window manager says it supports it, else plain
// restack requests, which it sees as configure requests.
void raiseInOrder(X11Connection& connection, const std::vector<xcb_window_t>& lowestFirst);

} // namespace kelvane::x11
