// Desktops and stacking over EWMH: the stacking order read beside a listing, a window sent to a
// desktop by the client message the window manager acts on (also for a window on another
// desktop or minimised), and windows raised in order.
#include "x11_arrangement.hpp"

#include "x11_properties.hpp"

#include <algorithm>
#include <cstddef>

namespace kelvane::x11 {

namespace {

// Levels of frames a window manager may put around a client before the root.
constexpr int maxNesting = 4;
constexpr std::uint32_t maxAtomsSupported = 1024;
// What a pager says it is, so the window manager honours the request as the user's own.
constexpr xcb_ewmh_client_source_type_t fromPager = XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER;

} // namespace

StackingRequest sendStackingRequest(X11Connection& c, const std::vector<xcb_window_t>& clients) {
    StackingRequest request{c.sent(xcb_query_tree(c.get(), c.root())), {}};
    request.clients.reserve(clients.size());
    for (const xcb_window_t client : clients) {
        request.clients.emplace_back(client, c.sent(xcb_query_tree(c.get(), client)));
    }
    return request;
}

std::unordered_map<xcb_window_t, StackingPlace> finishStacking(X11Connection& c,
                                                               const StackingRequest& request) {
    std::unordered_map<xcb_window_t, StackingPlace> places;
    bool failed = false;
    const Reply<xcb_query_tree_reply_t> root =
        collectReply(c.get(), &xcb_query_tree_reply, request.root, failed);
    if (!root) {
        return places;
    }
    // The root's children, bottom to top.
    std::unordered_map<xcb_window_t, StackingPlace> topLevel;
    const xcb_window_t* children = xcb_query_tree_children(root.get());
    const int count = xcb_query_tree_children_length(root.get());
    topLevel.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        topLevel.emplace(children[i], static_cast<StackingPlace>(i));
    }
    // Each client climbs towards the root, one level for all of them at a time.
    std::vector<std::pair<xcb_window_t, xcb_query_tree_cookie_t>> climbing = request.clients;
    for (int level = 0; level < maxNesting && !climbing.empty(); ++level) {
        if (level > 0) {
            c.collecting(); // waits for the level asked last time round
        }
        std::vector<std::pair<xcb_window_t, xcb_window_t>> deeper; // client, window to ask
        for (const auto& [client, cookie] : climbing) {
            failed = false;
            const Reply<xcb_query_tree_reply_t> tree =
                collectReply(c.get(), &xcb_query_tree_reply, cookie, failed);
            if (!tree) {
                continue; // gone
            }
            const xcb_window_t parent = tree->parent;
            if (parent == c.root()) {
                continue; // asked about the top-level window itself: placed below
            }
            if (const auto it = topLevel.find(parent); it != topLevel.end()) {
                places.emplace(client, it->second);
            } else if (parent != XCB_WINDOW_NONE) {
                deeper.emplace_back(client, parent);
            }
        }
        climbing.clear();
        for (const auto& [client, window] : deeper) {
            climbing.emplace_back(client, c.sent(xcb_query_tree(c.get(), window)));
        }
    }
    for (const auto& [client, cookie] : climbing) {
        xcb_discard_reply(c.get(), cookie.sequence);
    }
    // A client that is itself a child of the root (a window manager that does not reparent).
    for (const auto& [client, cookie] : request.clients) {
        if (!places.contains(client)) {
            if (const auto it = topLevel.find(client); it != topLevel.end()) {
                places.emplace(client, it->second);
            }
        }
    }
    return places;
}

std::optional<DesktopIndex> desktopOf(std::optional<std::uint32_t> property, bool sticky) {
    if (sticky) {
        return allDesktops;
    }
    return property;
}

void sendToDesktop(X11Connection& c, xcb_window_t window, DesktopIndex desktop) {
    c.sent(xcb_ewmh_request_change_wm_desktop(&c.ewmh(), c.screenNumber(), window, desktop,
                                              fromPager));
    c.flush();
}

namespace {

bool supportsRestack(X11Connection& c) {
    auto& e = c.ewmh();
    const auto cookie = c.sent(xcb_get_property(c.get(), 0, c.root(), e._NET_SUPPORTED,
                                                XCB_ATOM_ATOM, 0, maxAtomsSupported));
    c.collecting();
    bool failed = false;
    const Reply<xcb_get_property_reply_t> reply =
        collectReply(c.get(), &xcb_get_property_reply, cookie, failed);
    const auto atoms = cardinals(reply.get(), XCB_ATOM_ATOM);
    return std::find(atoms.begin(), atoms.end(), e._NET_RESTACK_WINDOW) != atoms.end();
}

} // namespace

void raiseInOrder(X11Connection& c, const std::vector<xcb_window_t>& lowestFirst) {
    if (lowestFirst.empty()) {
        return;
    }
    const bool restack = supportsRestack(c);
    // The top one is raised; then each of the others goes right below the one above it. Only
    // "below a sibling" is taken alike everywhere: fluxbox puts a window below its sibling
    // whatever the request says, and raises a window without the focus on no request at all,
    // so there the windows keep their order around wherever the top one was. Restacking never
    // gives the focus.
    const xcb_window_t top = lowestFirst.back();
    if (restack) {
        c.sent(xcb_ewmh_request_restack_window(&c.ewmh(), c.screenNumber(), top, XCB_WINDOW_NONE,
                                               XCB_STACK_MODE_ABOVE));
    } else {
        // The window manager gets this as a configure request.
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        c.sent(xcb_configure_window(c.get(), top, XCB_CONFIG_WINDOW_STACK_MODE, &above));
    }
    for (std::size_t i = lowestFirst.size() - 1; i-- > 0;) {
        const xcb_window_t window = lowestFirst[i];
        const xcb_window_t sibling = lowestFirst[i + 1];
        if (restack) {
            c.sent(xcb_ewmh_request_restack_window(&c.ewmh(), c.screenNumber(), window, sibling,
                                                   XCB_STACK_MODE_BELOW));
        } else {
            const std::uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
            c.sent(xcb_configure_window(
                c.get(), window, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values));
        }
    }
    c.flush();
}

} // namespace kelvane::x11
