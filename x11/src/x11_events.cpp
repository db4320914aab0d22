/*
 * Turns the X events already queued on a connection into one RootChanges record. drainEvents takes
 * events until nextEvent gives none, sorting each by type and then by whether it concerns the
 * root, the window manager's check window or another window. The two predicates narrow property
 * changes to those that can make a listing stale, and watchClient asks the server for the client
 * events that feed the loop. Flags are only raised during a drain, never lowered, so the order of
 * events does not affect them.
 */
#include "x11_events.hpp"

#include <xcb/randr.h>

#include <algorithm>
#include <array>

namespace kelvane::x11 {

namespace {

// The root's properties a listing reads.
bool listingReadsRoot(X11Connection& c, xcb_atom_t atom) {
    const auto& e = c.ewmh();
    return atom == e._NET_CLIENT_LIST || atom == e._NET_CURRENT_DESKTOP ||
           atom == e._NET_DESKTOP_VIEWPORT || atom == e._NET_WORKAREA ||
           atom == e._NET_NUMBER_OF_DESKTOPS || atom == e._NET_DESKTOP_NAMES;
}

// A client's properties a listing reads; the others (user time, icons, opaque regions) change
// all the time and say nothing a listing reports.
bool listingReadsClient(X11Connection& c, xcb_atom_t atom) {
    // A property that a listing starts to read has to be added to this table too, or its changes
    // will not raise `windows`.
    const auto& e = c.ewmh();
    const ExtraAtoms& a = c.atoms();
    const std::array<xcb_atom_t, 12> read{
        e._NET_WM_DESKTOP,    e._NET_WM_STATE,    e._NET_WM_WINDOW_TYPE,
        e._NET_WM_PID,        a.gtkApplicationID, a.kdeDesktopFile,
        XCB_ATOM_WM_CLASS,    e._NET_WM_NAME,     XCB_ATOM_WM_NAME,
        e._NET_FRAME_EXTENTS, a.wmState,          XCB_ATOM_WM_NORMAL_HINTS};
    return atom != XCB_ATOM_NONE && std::find(read.begin(), read.end(), atom) != read.end();
}

} // namespace

void watchClient(X11Connection& c, xcb_window_t client) {
    // The mask replaces whatever this connection had selected on the window before, so both kinds
    // go in one request. If the window is already gone, the resulting error reaches drainEvents,
    // which lists the window as destroyed.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    c.sent(xcb_change_window_attributes(c.get(), client, XCB_CW_EVENT_MASK, &mask));
}

RootChanges drainEvents(X11Connection& c, xcb_window_t checkWindow) {
    RootChanges changes;
    const auto randr = c.randrFirstEvent();
    auto& ewmh = c.ewmh();
    while (const auto event = c.nextEvent()) {
        // The top bit only marks an event sent with SendEvent; with it masked off, a synthetic
        // ConfigureNotify from a window manager counts like a real one. Type 0 is an error
        // answering an unchecked request.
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
                    changes.windows = true;
                }
            }
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (notify->window == c.root()) {
                // One event may raise several flags: a change of _NET_CLIENT_LIST sets both
                // clientList and windows, while _NET_SUPPORTING_WM_CHECK sets windowManager alone.
                changes.currentDesktop |= notify->atom == ewmh._NET_CURRENT_DESKTOP;
                changes.clientList |= notify->atom == ewmh._NET_CLIENT_LIST;
                changes.windowManager |= notify->atom == ewmh._NET_SUPPORTING_WM_CHECK;
                changes.windows |= listingReadsRoot(c, notify->atom);
            } else if (checkWindow != XCB_WINDOW_NONE && notify->window == checkWindow) {
                changes.windowManager = true;
            } else {
                changes.windows |= listingReadsClient(c, notify->atom);
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get());
            if (checkWindow != XCB_WINDOW_NONE && notify->window == checkWindow) {
                changes.windowManager = true;
            } else {
                // Duplicates are not removed, so a window whose destruction is reported through
                // more than one selection appears more than once.
                changes.destroyed.push_back(notify->window);
                changes.windows = true;
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            // Menus and tooltips are no clients: their comings and goings change no listing.
            changes.windows |= reinterpret_cast<const xcb_configure_notify_event_t*>(event.get())
                                   ->override_redirect == 0;
        } else if (type == XCB_MAP_NOTIFY) {
            changes.windows |=
                reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->override_redirect ==
                0;
        } else if (type == XCB_REPARENT_NOTIFY) {
            changes.windows |= reinterpret_cast<const xcb_reparent_notify_event_t*>(event.get())
                                   ->override_redirect == 0;
        } else if (type == XCB_UNMAP_NOTIFY || type == XCB_GRAVITY_NOTIFY ||
                   type == XCB_CIRCULATE_NOTIFY) {
            // These three events carry no override_redirect field, so they count for whichever
            // window they name.
            changes.windows = true;
        } else if (randr && (type == *randr + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
                             type == *randr + XCB_RANDR_NOTIFY)) {
            changes.screens = true;
            changes.windows = true; // the monitors decide which windows count as maximised
        }
    }
    return changes;
}

} // namespace kelvane::x11
