#include "display_uuid.hpp"
#include "x11_queries.hpp"

#include <xcb/randr.h>

#include <map>

namespace kelvane::x11 {

namespace {

constexpr std::uint32_t edidBaseBlockLongs = 128 / 4;

struct Monitor {
    Rect frame;
    xcb_get_atom_name_cookie_t name;
    std::vector<xcb_randr_get_output_property_cookie_t> edids;
    std::string nameText;
    std::optional<EDIDIdentity> identity;
};

} // namespace

std::optional<std::vector<DisplayInfo>> readDisplays(X11Connection& c) {
    if (!c.hasRandR15()) {
        return std::vector<DisplayInfo>{};
    }
    const auto monitorsCookie = c.sent(xcb_randr_get_monitors(c.get(), c.root(), 1));
    c.collecting();
    const Reply<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(c.get(), monitorsCookie, nullptr));
    if (!reply) {
        if (c.broken()) {
            return std::nullopt;
        }
        return std::vector<DisplayInfo>{};
    }

    // Second batch: every monitor's name and the EDID of each of its outputs.
    std::vector<Monitor> monitors;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t* info = it.data;
        Monitor monitor;
        monitor.frame = Rect(info->x, info->y, info->width, info->height);
        monitor.name = c.sent(xcb_get_atom_name(c.get(), info->name));
        const xcb_randr_output_t* outputs = xcb_randr_monitor_info_outputs(info);
        const int count = xcb_randr_monitor_info_outputs_length(info);
        for (int o = 0; o < count; ++o) {
            monitor.edids.push_back(c.sent(
                xcb_randr_get_output_property(c.get(), outputs[o], c.atoms().edid, XCB_ATOM_INTEGER,
                                              0, edidBaseBlockLongs, 0, 0)));
        }
        monitors.push_back(std::move(monitor));
    }
    c.collecting();
    std::map<std::pair<std::string, std::pair<unsigned, unsigned>>, int> identities;
    for (Monitor& monitor : monitors) {
        const Reply<xcb_get_atom_name_reply_t> name(
            xcb_get_atom_name_reply(c.get(), monitor.name, nullptr));
        if (name) {
            monitor.nameText.assign(
                xcb_get_atom_name_name(name.get()),
                static_cast<std::size_t>(xcb_get_atom_name_name_length(name.get())));
        }
        for (const auto cookie : monitor.edids) {
            const Reply<xcb_randr_get_output_property_reply_t> edid(
                xcb_randr_get_output_property_reply(c.get(), cookie, nullptr));
            if (monitor.identity || !edid || edid->format != 8) {
                continue;
            }
            monitor.identity = edidIdentity(
                {xcb_randr_get_output_property_data(edid.get()),
                 static_cast<std::size_t>(xcb_randr_get_output_property_data_length(edid.get()))});
        }
        if (monitor.identity) {
            ++identities[{monitor.identity->vendor,
                          {monitor.identity->product, monitor.identity->serial}}];
        }
    }
    if (c.broken()) {
        return std::nullopt;
    }

    std::vector<DisplayInfo> displays;
    for (const Monitor& monitor : monitors) {
        std::string uuid;
        if (monitor.identity) {
            // Twin monitors that state the same identity are told apart by their monitor name.
            const bool twin =
                identities[{monitor.identity->vendor,
                            {monitor.identity->product, monitor.identity->serial}}] > 1;
            uuid = edidDisplayUUID(*monitor.identity, twin ? monitor.nameText : std::string());
        } else if (!monitor.nameText.empty()) {
            uuid = monitorNameUUID(monitor.nameText);
        }
        if (!uuid.empty() && monitor.frame.size.width > 0 && monitor.frame.size.height > 0) {
            displays.push_back({std::move(uuid), monitor.frame});
        }
    }
    return displays;
}

} // namespace kelvane::x11
