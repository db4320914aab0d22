/*
 * Turns RandR's monitor list into displays, each with its frame and an identifier made from the
 * EDID of one of its outputs or, failing that, from the monitor's name. Sending is split from
 * reading so that the request can share a batch with others; collecting() belongs between the two
 * halves, as in readDisplays. Names and EDIDs live in the caller's cache, and only what it lacks
 * costs a second round trip. Without RandR 1.5 the list is empty, while a broken connection gives
 * no list at all.
 */
#include "display_uuid.hpp"
#include "x11_queries.hpp"

#include <xcb/randr.h>

#include <map>

namespace kelvane::x11 {

namespace {

// Lengths are asked in four-byte units, so the 128 bytes of the base block are 32; extension
// blocks are not fetched.
constexpr std::uint32_t edidBaseBlockLongs = 128 / 4;

// Gathers what is known of a monitor between the two round trips. `name` is set only if the cache
// lacked it, and `edids` holds requests only for outputs the cache lacked, so it can be shorter
// than `outputs`.
struct Monitor {
    Rect frame;
    xcb_atom_t nameAtom = XCB_ATOM_NONE;
    std::vector<xcb_randr_output_t> outputs;
    std::optional<xcb_get_atom_name_cookie_t> name;
    std::vector<xcb_randr_get_output_property_cookie_t> edids;
};

} // namespace

// The first call may wait for RandR's version and so end a batch that is still open; later calls
// only send.
std::optional<MonitorsRequest> sendMonitorsRequest(X11Connection& c) {
    if (!c.hasRandR15()) {
        return std::nullopt;
    }
    // The last argument limits the answer to active monitors.
    return MonitorsRequest{c.sent(xcb_randr_get_monitors(c.get(), c.root(), 1))};
}

std::optional<std::vector<DisplayInfo>>
finishDisplays(X11Connection& c, std::optional<MonitorsRequest> request, MonitorCache& cache) {
    if (!request) {
        return std::vector<DisplayInfo>{};
    }
    bool failed = false;
    const Reply<xcb_randr_get_monitors_reply_t> reply =
        collectReply(c.get(), &xcb_randr_get_monitors_reply, request->cookie, failed);
    if (!reply) {
        if (c.broken()) {
            return std::nullopt;
        }
        return std::vector<DisplayInfo>{};
    }

    // What the cache does not know yet: the names of new monitors and the EDIDs of outputs
    // not read since the last RandR change. Usually nothing, and then no second round trip.
    std::vector<Monitor> monitors;
    bool asked = false;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t* info = it.data;
        Monitor monitor;
        monitor.frame = Rect(info->x, info->y, info->width, info->height);
        monitor.nameAtom = info->name;
        const xcb_randr_output_t* outputs = xcb_randr_monitor_info_outputs(info);
        monitor.outputs.assign(outputs, outputs + xcb_randr_monitor_info_outputs_length(info));
        if (!cache.names.contains(monitor.nameAtom)) {
            monitor.name = c.sent(xcb_get_atom_name(c.get(), monitor.nameAtom));
            asked = true;
        }
        for (const xcb_randr_output_t output : monitor.outputs) {
            if (!cache.edids.contains(output)) {
                // The closing zeros leave the property in place and ask for its current value, not
                // a pending one.
                monitor.edids.push_back(c.sent(
                    xcb_randr_get_output_property(c.get(), output, c.atoms().edid, XCB_ATOM_INTEGER,
                                                  0, edidBaseBlockLongs, 0, 0)));
                asked = true;
            }
        }
        monitors.push_back(std::move(monitor));
    }
    if (asked) {
        c.collecting();
    }
    for (Monitor& monitor : monitors) {
        if (monitor.name) {
            bool gone = false;
            const Reply<xcb_get_atom_name_reply_t> name =
                collectReply(c.get(), &xcb_get_atom_name_reply, *monitor.name, gone);
            std::string text;
            if (name) {
                text.assign(xcb_get_atom_name_name(name.get()),
                            static_cast<std::size_t>(xcb_get_atom_name_name_length(name.get())));
            }
            // A name that could not be read is stored as empty text, so it is not asked for again
            // while the entry stays.
            cache.names[monitor.nameAtom] = std::move(text);
        }
        std::size_t asking = 0;
        for (const xcb_randr_output_t output : monitor.outputs) {
            if (cache.edids.contains(output) || asking >= monitor.edids.size()) {
                continue;
            }
            bool gone = false;
            const Reply<xcb_randr_get_output_property_reply_t> edid = collectReply(
                c.get(), &xcb_randr_get_output_property_reply, monitor.edids[asking++], gone);
            std::optional<EDIDIdentity> identity;
            if (edid && edid->format == 8) {
                identity =
                    edidIdentity({xcb_randr_get_output_property_data(edid.get()),
                                  static_cast<std::size_t>(
                                      xcb_randr_get_output_property_data_length(edid.get()))});
            }
            // An output without a usable EDID is remembered too, with no identity, which spares
            // later calls the request.
            cache.edids[output] = identity;
        }
    }
    if (c.broken()) {
        return std::nullopt;
    }

    // The first output with an identity names the monitor.
    const auto identityOf = [&](const Monitor& monitor) -> std::optional<EDIDIdentity> {
        for (const xcb_randr_output_t output : monitor.outputs) {
            const auto it = cache.edids.find(output);
            if (it != cache.edids.end() && it->second) {
                return it->second;
            }
        }
        return std::nullopt;
    };
    // Counted over all monitors before any identifier is made, since a twin may come later in the
    // list.
    std::map<std::pair<std::string, std::pair<unsigned, unsigned>>, int> identities;
    for (const Monitor& monitor : monitors) {
        if (const auto identity = identityOf(monitor)) {
            ++identities[{identity->vendor, {identity->product, identity->serial}}];
        }
    }
    std::vector<DisplayInfo> displays;
    for (const Monitor& monitor : monitors) {
        const std::string& nameText = cache.names[monitor.nameAtom];
        std::string uuid;
        if (const auto identity = identityOf(monitor)) {
            // Twin monitors that state the same identity are told apart by their monitor name.
            const bool twin =
                identities[{identity->vendor, {identity->product, identity->serial}}] > 1;
            // Two monitors with equal vendor, product and serial count 2, so both mix in their
            // names, say DP-1 and HDMI-1. A single one counts 1 and passes no name, so its
            // identifier does not depend on where it is plugged in.
            uuid = edidDisplayUUID(*identity, twin ? nameText : std::string());
        } else if (!nameText.empty()) {
            uuid = monitorNameUUID(nameText);
        }
        // A monitor with neither identity nor name, or with an empty frame, is left out.
        if (!uuid.empty() && monitor.frame.size.width > 0 && monitor.frame.size.height > 0) {
            displays.push_back({std::move(uuid), monitor.frame});
        }
    }
    return displays;
}

std::optional<std::vector<DisplayInfo>> readDisplays(X11Connection& c, MonitorCache& cache) {
    const auto request = sendMonitorsRequest(c);
    // Without a request there is nothing to wait for, and finishDisplays returns an empty list.
    if (request) {
        c.collecting();
    }
    return finishDisplays(c, request, cache);
}

} // namespace kelvane::x11
