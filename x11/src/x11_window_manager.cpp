#include "x11_properties.hpp"
#include "x11_queries.hpp"

namespace kelvane::x11 {

std::optional<WindowManagerCheck> readWindowManagerCheck(X11Connection& c, bool watch) {
    const xcb_atom_t atom = c.ewmh()._NET_SUPPORTING_WM_CHECK;
    // A window manager names a child window of its own, which names itself again; a stale
    // property left by a window manager that has gone names a window that no longer says so.
    const auto named = [&](xcb_window_t window) -> std::optional<xcb_window_t> {
        const auto cookie =
            c.sent(xcb_get_property(c.get(), 0, window, atom, XCB_ATOM_WINDOW, 0, 1));
        c.collecting();
        bool failed = false;
        const Reply<xcb_get_property_reply_t> reply =
            collectReply(c.get(), &xcb_get_property_reply, cookie, failed);
        const auto value = firstCardinal(reply.get(), XCB_ATOM_WINDOW);
        if (!value || *value == XCB_WINDOW_NONE) {
            return std::nullopt;
        }
        return *value;
    };
    WindowManagerCheck check;
    if (const auto child = named(c.root())) {
        check.checkWindow = *child;
        if (watch) {
            // Before its property is read, so that no change after the read goes unseen.
            const std::uint32_t mask =
                XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            c.sent(xcb_change_window_attributes(c.get(), *child, XCB_CW_EVENT_MASK, &mask));
        }
        check.running = named(*child) == child;
    }
    if (c.broken()) {
        return std::nullopt;
    }
    return check;
}

} // namespace kelvane::x11
