#include "x11_events.hpp"

#include <xcb/randr.h>

namespace kelvane::x11 {

RootChanges drainEvents(X11Connection& c, xcb_window_t checkWindow) {
    RootChanges changes;
    const auto randr = c.randrFirstEvent();
    auto& ewmh = c.ewmh();
    while (const auto event = c.nextEvent()) {
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == 0) {
            // Asking to watch a window that had gone already: it is gone as much as destroyed.
            const auto* error = reinterpret_cast<const xcb_generic_error_t*>(event.get());
            if (error->error_code == XCB_WINDOW &&
                error->major_code == XCB_CHANGE_WINDOW_ATTRIBUTES) {
                if (checkWindow != XCB_WINDOW_NONE && error->resource_id == checkWindow) {
                    changes.windowManager = true;
                } else {
                    changes.destroyed.push_back(error->resource_id);
                }
            }
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (notify->window == c.root()) {
                changes.currentDesktop |= notify->atom == ewmh._NET_CURRENT_DESKTOP;
                changes.clientList |= notify->atom == ewmh._NET_CLIENT_LIST;
                changes.windowManager |= notify->atom == ewmh._NET_SUPPORTING_WM_CHECK;
            } else if (checkWindow != XCB_WINDOW_NONE && notify->window == checkWindow) {
                changes.windowManager = true;
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get());
            if (checkWindow != XCB_WINDOW_NONE && notify->window == checkWindow) {
                changes.windowManager = true;
            } else {
                changes.destroyed.push_back(notify->window);
            }
        } else if (randr && (type == *randr + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
                             type == *randr + XCB_RANDR_NOTIFY)) {
            changes.screens = true;
        }
    }
    return changes;
}

} // namespace kelvane::x11
