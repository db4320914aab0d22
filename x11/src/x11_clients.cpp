/*
 * Reads what the window manager and the server say of clients, and builds one record for each
 * window on the root's list. Each reader works in batches: it sends all its requests, calls
 * collecting(), and only then takes the replies, so a batch costs one round trip however many
 * windows it covers. The root comes first because its list decides which windows are asked about,
 * and the server's own process ids travel in that same batch when they are wanted. A window whose
 * requests fail is left out of the result, while a broken connection makes the whole read return
 * nothing.
 */
#include "kelvane/x11/application_id.hpp"
#include "x11_arrangement.hpp"
#include "x11_client_state.hpp"
#include "x11_properties.hpp"
#include "x11_queries.hpp"

#include <xcb/res.h>
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace kelvane::x11 {

namespace {

// GetProperty counts lengths in four-byte units and a window id takes one, so this asks for at
// most 65536 ids; a longer list arrives cut to its first part.
constexpr std::uint32_t maxClients = 1u << 16;
constexpr std::uint32_t maxAtomsListed = 64;
constexpr std::uint32_t textLongs = maxTextBytes / 4;
// Counts desktops, not units: a viewport takes two numbers and a work area four, so those requests
// ask for 2048 and 4096.
constexpr std::uint32_t maxDesktops = 1024;

using PropertyCookie = xcb_get_property_cookie_t;
using PropertyReply = Reply<xcb_get_property_reply_t>;

// The first 0 keeps the property on the window after the read, the second starts at its beginning.
// A property that is missing or of another type gives a reply without a value, not an X error, so
// it is never mistaken for a vanished window.
PropertyCookie property(X11Connection& c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                        std::uint32_t longs) {
    return c.sent(xcb_get_property(c.get(), 0, window, name, type, 0, longs));
}

// Collects one reply; an X error (the window went away) marks the window as gone.
PropertyReply collect(xcb_connection_t* c, PropertyCookie cookie, bool& gone) {
    xcb_generic_error_t* error = nullptr;
    PropertyReply reply(xcb_get_property_reply(c, cookie, &error));
    if (error != nullptr) {
        // Raised but never cleared here, so one flag can gather the outcome of all replies about a
        // window.
        gone = true;
        std::free(error);
    }
    return reply;
}

// The server's own answer to who owns each client: the process id of every local client,
// asked in one request for all of them and keyed by the part of an id that names the client.
struct ClientPIDs {
    // Unset without the extension or before send; collect then does nothing, and every lookup
    // comes back empty.
    std::optional<xcb_res_query_client_ids_cookie_t> cookie;
    std::unordered_map<std::uint32_t, ProcessID> byClient;
    std::uint32_t clientMask = 0;

    void send(X11Connection& c) {
        if (!c.hasResourceExtension()) {
            return;
        }
        const xcb_res_client_id_spec_t everyClient{0, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        cookie = c.sent(xcb_res_query_client_ids(c.get(), 1, &everyClient));
        // With a resource mask of 0x001fffff this becomes 0xffe00000, and window 0x03a00007
        // belongs to client 0x03a00000.
        clientMask = ~c.resourceIDMask();
    }

    void collect(X11Connection& c) {
        if (!cookie) {
            return;
        }
        bool failed = false;
        const Reply<xcb_res_query_client_ids_reply_t> reply =
            collectReply(c.get(), &xcb_res_query_client_ids_reply, *cookie, failed);
        // A refused query is no failure of the read: the map stays empty, and each client is asked
        // for its own _NET_WM_PID instead.
        if (!reply) {
            return;
        }
        for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem > 0;
             xcb_res_client_id_value_next(&it)) {
            const xcb_res_client_id_value_t* value = it.data;
            // The length is checked before the first word of the value is read below.
            if ((value->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) == 0 ||
                xcb_res_client_id_value_value_length(value) < 1) {
                continue;
            }
            const std::uint32_t pid = *xcb_res_client_id_value_value(value);
            // A zero, or a number too large for ProcessID, is not stored, so the client counts as
            // one the server could not name.
            if (pid != 0 &&
                pid <= static_cast<std::uint32_t>(std::numeric_limits<ProcessID>::max())) {
                byClient[value->spec.client & clientMask] = static_cast<ProcessID>(pid);
            }
        }
    }

    // Any window of a client finds its process, as the bits the client chose itself are masked
    // off. Answers only after collect has run.
    std::optional<ProcessID> of(xcb_window_t window) const {
        const auto it = byClient.find(window & clientMask);
        if (it == byClient.end()) {
            return std::nullopt;
        }
        return it->second;
    }
};

// Sends the client list, the desktop properties if wanted and the process id query if `pids` is
// given, all as one batch. A property that cannot be read leaves its field empty; only a broken
// connection makes the result absent.
std::optional<RootState> readRoot(X11Connection& c, bool withDesktop, ClientPIDs* pids) {
    auto& ewmh = c.ewmh();
    const PropertyCookie list =
        property(c, c.root(), ewmh._NET_CLIENT_LIST, XCB_ATOM_WINDOW, maxClients);
    // These stay zeroed without `withDesktop`, and a zeroed cookie must not be collected, so the
    // same flag guards the reading below.
    PropertyCookie desktop{}, viewports{}, workAreas{}, count{}, names{};
    if (withDesktop) {
        desktop = property(c, c.root(), ewmh._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL, 1);
        count = property(c, c.root(), ewmh._NET_NUMBER_OF_DESKTOPS, XCB_ATOM_CARDINAL, 1);
        names = property(c, c.root(), ewmh._NET_DESKTOP_NAMES, ewmh.UTF8_STRING, textLongs);
        viewports =
            property(c, c.root(), ewmh._NET_DESKTOP_VIEWPORT, XCB_ATOM_CARDINAL, 2 * maxDesktops);
        workAreas = property(c, c.root(), ewmh._NET_WORKAREA, XCB_ATOM_CARDINAL, 4 * maxDesktops);
    }
    if (pids != nullptr) {
        pids->send(c);
    }
    // Ends the sending half. A request added after this point would need another wait.
    c.collecting();
    bool failed = false;
    const PropertyReply listReply = collect(c.get(), list, failed);
    RootState state;
    const auto listed = cardinals(listReply.get(), XCB_ATOM_WINDOW);
    std::unordered_set<xcb_window_t> seen;
    seen.reserve(listed.size());
    state.clients.reserve(listed.size());
    for (const std::uint32_t window : listed) {
        // A client listed twice is one client; checked in linear time, as any client may fill
        // the list with tens of thousands of ids.
        if (window != XCB_WINDOW_NONE && seen.insert(window).second) {
            // The order of the list is kept and the first mention counts: 5, 0, 7, 5 becomes 5, 7.
            state.clients.push_back(window);
        }
    }
    if (withDesktop) {
        const PropertyReply desktopReply = collect(c.get(), desktop, failed);
        state.currentDesktop = firstCardinal(desktopReply.get(), XCB_ATOM_CARDINAL);
        const PropertyReply viewportsReply = collect(c.get(), viewports, failed);
        // A flat list of x and y, one pair for each desktop.
        const auto corners = cardinals(viewportsReply.get(), XCB_ATOM_CARDINAL);
        state.viewports.assign(corners.begin(), corners.end());
        const PropertyReply workAreasReply = collect(c.get(), workAreas, failed);
        // A flat list of x, y, width and height, four numbers for each desktop.
        const auto areas = cardinals(workAreasReply.get(), XCB_ATOM_CARDINAL);
        state.workAreas.assign(areas.begin(), areas.end());
        const PropertyReply countReply = collect(c.get(), count, failed);
        state.desktopCount = firstCardinal(countReply.get(), XCB_ATOM_CARDINAL);
        const PropertyReply namesReply = collect(c.get(), names, failed);
        state.desktopNames = textList(namesReply.get(), ewmh.UTF8_STRING, maxDesktops);
    }
    if (pids != nullptr) {
        pids->collect(c);
    }
    // Asked after the last reply, because a lost connection yields null replies, which look just
    // like properties nobody has set.
    if (c.broken()) {
        return std::nullopt;
    }
    return state;
}

// Applies the same range as the server's answer does: missing, zero or too large for ProcessID all
// mean unknown.
std::optional<ProcessID> pidOf(const xcb_get_property_reply_t* reply) {
    const auto pid = firstCardinal(reply, XCB_ATOM_CARDINAL);
    if (!pid || *pid == 0 ||
        *pid > static_cast<std::uint32_t>(std::numeric_limits<ProcessID>::max())) {
        return std::nullopt;
    }
    return static_cast<ProcessID>(*pid);
}

// The requests in flight for one client. Each has to be collected even after another has failed,
// since XCB holds on to a reply until somebody takes it.
struct Pending {
    PropertyCookie desktop, state, type, gtk, kde, wmClass, netName, wmName, extents, icccmState;
    std::optional<PropertyCookie> pid;
    xcb_get_property_cookie_t sizeHints;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_geometry_cookie_t geometry;
    xcb_translate_coordinates_cookie_t origin;
};

// Every request about one client, sent without waiting for any reply.
Pending sendClientRequests(X11Connection& c, xcb_window_t w, const ClientPIDs& serverPIDs) {
    auto& e = c.ewmh();
    const ExtraAtoms& atoms = c.atoms();
    Pending p;
    p.desktop = property(c, w, e._NET_WM_DESKTOP, XCB_ATOM_CARDINAL, 1);
    p.state = property(c, w, e._NET_WM_STATE, XCB_ATOM_ATOM, maxAtomsListed);
    p.type = property(c, w, e._NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM, maxAtomsListed);
    // What a client says of its process is asked only where the server could not say.
    if (!serverPIDs.of(w)) {
        p.pid = property(c, w, e._NET_WM_PID, XCB_ATOM_CARDINAL, 1);
    }
    p.gtk = property(c, w, atoms.gtkApplicationID, e.UTF8_STRING, textLongs);
    p.kde = property(c, w, atoms.kdeDesktopFile, e.UTF8_STRING, textLongs);
    p.wmClass = c.sent(xcb_icccm_get_wm_class(c.get(), w));
    p.netName = property(c, w, e._NET_WM_NAME, e.UTF8_STRING, textLongs);
    // This older name comes in several encodings, so any type is accepted and icccmText is given
    // the atoms to tell them apart.
    p.wmName = property(c, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, textLongs);
    p.extents = property(c, w, e._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 4);
    // One unit is enough: the state comes first in WM_STATE, and the icon window after it is not
    // used.
    p.icccmState = property(c, w, atoms.wmState, atoms.wmState, 1);
    p.sizeHints = c.sent(xcb_icccm_get_wm_normal_hints(c.get(), w));
    p.attributes = c.sent(xcb_get_window_attributes(c.get(), w));
    p.geometry = c.sent(xcb_get_geometry(c.get(), w));
    // The geometry's own x and y are relative to the parent, which is a frame under a reparenting
    // window manager. Translating the point 0, 0 gives the corner on the root instead.
    p.origin = c.sent(xcb_translate_coordinates(c.get(), w, c.root(), 0, 0));
    return p;
}

} // namespace

std::optional<RootState> readClientList(X11Connection& c) {
    return readRoot(c, true, nullptr);
}

// Fills in only the window and the process of each record and asks for no desktop state. A client
// whose process stays unknown is still listed, without one.
std::optional<std::vector<ClientWindow>> readClientOwners(X11Connection& c) {
    ClientPIDs serverPIDs;
    const auto root = readRoot(c, false, &serverPIDs);
    if (!root) {
        return std::nullopt;
    }
    // Only the clients the server could not name are asked, so where it names them all the
    // map costs one round trip.
    std::vector<std::optional<PropertyCookie>> pids(root->clients.size());
    // Indexed like the root's client list; an empty slot means that nothing was asked for that
    // client.
    for (std::size_t i = 0; i < pids.size(); ++i) {
        if (!serverPIDs.of(root->clients[i])) {
            pids[i] = property(c, root->clients[i], c.ewmh()._NET_WM_PID, XCB_ATOM_CARDINAL, 1);
        }
    }
    // Costs nothing when no request went out above, as a wait is counted only after something was
    // sent.
    c.collecting();
    std::vector<ClientWindow> clients;
    clients.reserve(root->clients.size());
    for (std::size_t i = 0; i < pids.size(); ++i) {
        ClientWindow client;
        client.window = root->clients[i];
        client.pid = serverPIDs.of(client.window);
        if (pids[i]) {
            bool gone = false;
            const PropertyReply reply = collect(c.get(), *pids[i], gone);
            // Only a client that was asked can be found gone; one the server named is kept without
            // another look at its window.
            if (gone) {
                continue;
            }
            client.pid = pidOf(reply.get());
        }
        clients.push_back(std::move(client));
    }
    if (c.broken()) {
        return std::nullopt;
    }
    return clients;
}

// Waits twice: for the root with the process ids, then for everything about the clients.
// `beforeReading` runs before the requests for each window, so whatever it sends on this
// connection reaches the server ahead of them. `alsoSend` runs once after them and before the
// wait, so its requests share the round trip; their replies are not collected here.
std::optional<std::vector<ClientWindow>>
readClients(X11Connection& c, const AlsoSend& alsoSend, RootState* rootState,
            const std::function<void(xcb_window_t)>& beforeReading) {
    ClientPIDs serverPIDs;
    const auto root = readRoot(c, true, &serverPIDs);
    if (!root) {
        return std::nullopt;
    }
    // Handed over before the clients are read, so it is filled in even if the connection breaks
    // later and the call returns nothing.
    if (rootState != nullptr) {
        *rootState = *root;
    }
    auto& e = c.ewmh();
    const ExtraAtoms& atoms = c.atoms();
    // Everything about every client goes out before the first reply is read.
    std::vector<Pending> pending;
    pending.reserve(root->clients.size());
    for (const xcb_window_t w : root->clients) {
        if (beforeReading) {
            beforeReading(w);
        }
        pending.push_back(sendClientRequests(c, w, serverPIDs));
    }
    if (alsoSend) {
        alsoSend(root->clients);
    }
    c.collecting();
    std::vector<ClientWindow> clients;
    clients.reserve(pending.size());
    // Follows the index of the root's list. Skipped clients leave no gap, so positions in the
    // result need not match that list.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const Pending& p = pending[i];
        bool gone = false;
        const PropertyReply desktop = collect(c.get(), p.desktop, gone);
        const PropertyReply state = collect(c.get(), p.state, gone);
        const PropertyReply type = collect(c.get(), p.type, gone);
        const PropertyReply pid = p.pid ? collect(c.get(), *p.pid, gone) : PropertyReply();
        const PropertyReply gtk = collect(c.get(), p.gtk, gone);
        const PropertyReply kde = collect(c.get(), p.kde, gone);
        const PropertyReply wmClass = collect(c.get(), p.wmClass, gone);
        const PropertyReply netName = collect(c.get(), p.netName, gone);
        const PropertyReply wmName = collect(c.get(), p.wmName, gone);
        const PropertyReply extents = collect(c.get(), p.extents, gone);
        const PropertyReply icccmState = collect(c.get(), p.icccmState, gone);
        xcb_generic_error_t* error = nullptr;
        xcb_size_hints_t hints{};
        const bool hinted =
            xcb_icccm_get_wm_normal_hints_reply(c.get(), p.sizeHints, &hints, &error) != 0;
        if (error != nullptr) {
            gone = true;
            std::free(error);
        }
        const auto attributes =
            collectReply(c.get(), &xcb_get_window_attributes_reply, p.attributes, gone);
        const auto geometry = collectReply(c.get(), &xcb_get_geometry_reply, p.geometry, gone);
        const auto origin = collectReply(c.get(), &xcb_translate_coordinates_reply, p.origin, gone);
        // Tested only once every reply of this client has been taken, so that none is left behind
        // in XCB. A missing property is fine, but without attributes, geometry and origin there is
        // no frame to work out.
        if (gone || !attributes || !geometry || !origin) {
            continue;
        }

        ClientWindow client;
        client.window = root->clients[i];
        // The server knows the process of a local client for certain; what a client says of
        // itself counts only where the server cannot tell (a client on another machine).
        client.pid = serverPIDs.of(client.window);
        if (!client.pid) {
            client.pid = pidOf(pid.get());
        }

        const auto states = cardinals(state.get(), XCB_ATOM_ATOM);
        client.normalType = isNormalType(e, cardinals(type.get(), XCB_ATOM_ATOM));
        // Task bars and pagers leave out what asks to be left out, and so do we: panels, button
        // bars and message pop-ups say so even where they set no window type.
        // Minimised: hidden, as EWMH says, or iconic, as ICCCM says (fvwm3 says only that).
        constexpr std::uint32_t iconicState = 3;
        // A client without WM_STATE gives no number, which is not equal to 3, so it does not count
        // as iconic.
        const bool minimised = contains(states, e._NET_WM_STATE_HIDDEN) ||
                               firstCardinal(icccmState.get(), atoms.wmState) == iconicState;
        // A maximised window can still be ordinary; a fullscreen one cannot.
        client.ordinary = client.normalType && !minimised &&
                          !contains(states, e._NET_WM_STATE_FULLSCREEN) &&
                          !contains(states, e._NET_WM_STATE_SKIP_TASKBAR);
        client.maximized = maximizedOf(e, states);
        // Without `hinted`, sizes left at zero would be judged as if the client had stated them.
        client.fixedSize = hinted && fixedSize(hints);
        const auto onDesktop = firstCardinal(desktop.get(), XCB_ATOM_CARDINAL);
        // Sticky decides first, whatever desktop number the client carries.
        client.shown =
            contains(states, e._NET_WM_STATE_STICKY) ||
            desktopShown(*root, onDesktop, attributes->map_state == XCB_MAP_STATE_VIEWABLE);
        client.workArea = workAreaOn(*root, onDesktop);
        client.desktop = desktopOf(onDesktop, contains(states, e._NET_WM_STATE_STICKY));

        client.bundleID = applicationID(gtk.get(), kde.get(), wmClass.get(), e.UTF8_STRING);
        // The UTF-8 name wins, and WM_NAME is decoded only when there is none to use.
        if (auto name = utf8Text(netName.get(), e.UTF8_STRING)) {
            client.title = std::move(*name);
        } else if (auto legacy = icccmText(wmName.get(), e.UTF8_STRING, atoms.compoundText)) {
            client.title = std::move(*legacy);
        }

        client.extents = extentsOf(extents.get(), geometry->border_width);
        const FrameExtents& x = client.extents;
        // The origin lies inside the client's border, so border and extents are taken off the
        // corner and added to the size on both sides. Origin 105, 130 and size 800 by 600, with
        // border 1, left, right and bottom 4 and top 24, give a frame at 100, 105 of 810 by 630.
        client.frame = Rect(double(origin->dst_x) - x.border - x.left,
                            double(origin->dst_y) - x.border - x.top,
                            double(geometry->width) + 2.0 * x.border + x.left + x.right,
                            double(geometry->height) + 2.0 * x.border + x.top + x.bottom);
        clients.push_back(std::move(client));
    }
    // After a break the remaining clients look as if they had vanished; this keeps a shortened
    // list from passing for a full one.
    if (c.broken()) {
        return std::nullopt;
    }
    return clients;
}

// Reads a single window in one round trip. The geometry is needed only for the border width that
// extentsOf takes, and any state maximizedOf recognises counts as maximised.
std::optional<FrameState> readFrameState(X11Connection& c, xcb_window_t window) {
    auto& e = c.ewmh();
    const PropertyCookie state =
        property(c, window, e._NET_WM_STATE, XCB_ATOM_ATOM, maxAtomsListed);
    const PropertyCookie extents = property(c, window, e._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 4);
    const auto geometryCookie = c.sent(xcb_get_geometry(c.get(), window));
    c.collecting();
    bool gone = false;
    const PropertyReply stateReply = collect(c.get(), state, gone);
    const PropertyReply extentsReply = collect(c.get(), extents, gone);
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c.get(), geometryCookie, &error));
    // Freeing null does nothing, and a failed request shows in the missing geometry just below.
    std::free(error);
    if (gone || !geometry) {
        return std::nullopt;
    }
    return FrameState{maximizedOf(e, cardinals(stateReply.get(), XCB_ATOM_ATOM)).has_value(),
                      extentsOf(extentsReply.get(), geometry->border_width)};
}

} // namespace kelvane::x11
