/*
 * Translates between JSON texts and the agent's structs. parsePush checks size, syntax and
 * version, then walks the outputs, windows and events through small typed readers. A reader that
 * meets a bad value throws Refused, which parsePush catches and turns into its error text, so the
 * caller gets a complete push or none. The readers are handed a path such as "windows[3]" and add
 * the key to it, so the reason names the exact value. commandsMessage goes the other way and
 * writes queued commands as one text.
 */
#include "agent_protocol.hpp"

#include "kelvane/layout_json.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <set>

namespace kelvane::agent {
namespace {

using nlohmann::json;

// Thrown inside the parser only; parsePush turns it into its error text.
struct Refused {
    std::string reason;
};

// Because this never returns, callers can use a pointer right after the check that refuses null.
[[noreturn]] void refuse(std::string reason) {
    throw Refused{std::move(reason)};
}

// An explicit null counts as absent, so callers have one case to test. The pointer leads into
// `object` and is valid only as long as that lives.
const json* member(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// An absent text comes back empty; callers that need one, such as for an output's name, check for
// that themselves. The limit counts bytes, not characters.
std::string text(const json& object, const char* key, const std::string& where,
                 std::size_t limit = maxTextBytes) {
    const json* value = member(object, key);
    if (value == nullptr) {
        return {};
    }
    if (!value->is_string()) {
        refuse(where + "." + key + " is not a text");
    }
    const auto& s = value->get_ref<const std::string&>();
    if (s.size() > limit) {
        refuse(where + "." + key + " is too long");
    }
    return s;
}

bool flag(const json& object, const char* key, bool fallback, const std::string& where) {
    const json* value = member(object, key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        refuse(where + "." + key + " is not true or false");
    }
    return value->get<bool>();
}

double coordinate(const json& rect, const char* key, const std::string& where, bool isSize) {
    const json* value = member(rect, key);
    if (value == nullptr || !value->is_number()) {
        refuse(where + "." + key + " is not a number");
    }
    const double v = value->get<double>();
    // Positions may be negative, since an output can lie left of or above the origin: -1920 passes
    // as x but is refused as width. A size of 0 passes here; output() refuses it for a geometry,
    // while a window may have it and is then left out by listedWindows.
    if (!std::isfinite(v) || std::fabs(v) > maxCoordinate || (isSize && v < 0)) {
        refuse(where + "." + key + " is out of range");
    }
    return v;
}

Rect rect(const json& object, const char* key, const std::string& where) {
    const json* value = member(object, key);
    const std::string here = where + "." + key;
    if (value == nullptr || !value->is_object()) {
        refuse(here + " is not a rectangle");
    }
    return Rect(coordinate(*value, "x", here, false), coordinate(*value, "y", here, false),
                coordinate(*value, "width", here, true), coordinate(*value, "height", here, true));
}

std::vector<std::uint8_t> hexBytes(const std::string& hex, const std::string& where) {
    // The loop below reads two digits at a time, so an odd length must be refused before it runs.
    // An empty text passes and gives no bytes, which stands for an output without EDID.
    if (hex.size() % 2 != 0 || hex.size() > 2 * maxEDIDBytes) {
        refuse(where + " is not whole bytes of hexadecimal");
    }
    const auto nibble = [&](char c) -> unsigned {
        if (c >= '0' && c <= '9')
            return static_cast<unsigned>(c - '0');
        if (c >= 'a' && c <= 'f')
            return static_cast<unsigned>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F')
            return static_cast<unsigned>(c - 'A' + 10);
        refuse(where + " is not hexadecimal");
    };
    std::vector<std::uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        // The first digit is the high half: "4f" gives 4 << 4 | 15, which is 79.
        bytes.push_back(static_cast<std::uint8_t>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
    }
    return bytes;
}

// Unlike the optional fields, a list must be there: an agent with no windows sends an empty one.
// The reference points into `message`, which has to outlive it.
const json& array(const json& message, const char* key, std::size_t limit) {
    const json* value = member(message, key);
    if (value == nullptr || !value->is_array()) {
        refuse(std::string(key) + " is not a list");
    }
    if (value->size() > limit) {
        refuse(std::string("too many ") + key);
    }
    return *value;
}

AgentOutput output(const json& entry, const std::string& where) {
    if (!entry.is_object()) {
        refuse(where + " is not an object");
    }
    AgentOutput o;
    o.name = text(entry, "name", where);
    if (o.name.empty()) {
        refuse(where + ".name is missing");
    }
    o.geometry = rect(entry, "geometry", where);
    if (o.geometry.size.width <= 0 || o.geometry.size.height <= 0) {
        refuse(where + ".geometry is empty");
    }
    // Only an absent area falls back to the whole output; a malformed one refuses the push.
    o.maximizeArea =
        member(entry, "maximizeArea") != nullptr ? rect(entry, "maximizeArea", where) : o.geometry;
    o.manufacturer = text(entry, "manufacturer", where);
    o.model = text(entry, "model", where);
    o.serial = text(entry, "serial", where);
    // The limit is given in hexadecimal digits, two for each byte. The default of 4096 would
    // already refuse an EDID of more than 2048 bytes.
    o.edid = hexBytes(text(entry, "edid", where, 2 * maxEDIDBytes), where + ".edid");
    return o;
}

AgentWindow window(const json& entry, const std::string& where) {
    if (!entry.is_object()) {
        refuse(where + " is not an object");
    }
    AgentWindow w;
    w.id = text(entry, "id", where, 256);
    // The id is required because commands name their window by it, and the window number is a hash
    // of it.
    if (w.id.empty()) {
        refuse(where + ".id is missing");
    }
    w.caption = text(entry, "caption", where);
    w.resourceClass = text(entry, "resourceClass", where);
    w.desktopFileName = text(entry, "desktopFileName", where);
    if (const json* pid = member(entry, "pid")) {
        if (!pid->is_number_integer()) {
            refuse(where + ".pid is not a whole number");
        }
        const auto value = pid->get<std::int64_t>();
        // 0 and below name no process (a window whose client the compositor cannot tell).
        if (value > std::numeric_limits<ProcessID>::max()) {
            refuse(where + ".pid is out of range");
        }
        // A pid of 0 or -1 leaves the field absent, and ownerOf then makes up a negative number
        // from the window's id.
        if (value > 0) {
            w.pid = static_cast<ProcessID>(value);
        }
    }
    w.frame = rect(entry, "frame", where);
    w.normal = flag(entry, "normal", true, where);
    w.minimized = flag(entry, "minimized", false, where);
    w.fullScreen = flag(entry, "fullScreen", false, where);
    w.skipTaskbar = flag(entry, "skipTaskbar", false, where);
    w.onCurrentDesktop = flag(entry, "onCurrentDesktop", true, where);
    // "horizontal", "vertical" or "both", as layouts spell it; absent when neither.
    if (const json* maximized = member(entry, "maximized")) {
        // The text is read only once it is known to be one. The second half both stores the result
        // and tests it, so an unknown word refuses the push instead of passing as "not maximised".
        if (!maximized->is_string() ||
            !(w.maximized = maximizedFromText(maximized->get<std::string>()))) {
            refuse(where + ".maximized is not horizontal, vertical or both");
        }
    }
    // An index from 0, or "all" for a window on every desktop.
    if (const json* desktop = member(entry, "desktop")) {
        // A negative number or 1.0 does not count as unsigned and is refused. So is an index equal
        // to allDesktops or above, as that value is kept for "all" and would otherwise be taken
        // for it.
        if (desktop->is_string() && desktop->get_ref<const std::string&>() == "all") {
            w.desktop = allDesktops;
        } else if (desktop->is_number_unsigned() && desktop->get<std::uint64_t>() < allDesktops) {
            w.desktop = static_cast<DesktopIndex>(desktop->get<std::uint64_t>());
        } else {
            refuse(where + ".desktop is not a desktop's index or all");
        }
    }
    if (const json* stacking = member(entry, "stacking")) {
        if (!stacking->is_number_unsigned() || stacking->get<std::uint64_t>() > maxWindows) {
            refuse(where + ".stacking is not a place in the stacking order");
        }
        w.stacking = static_cast<StackingPlace>(stacking->get<std::uint64_t>());
    }
    return w;
}

std::optional<AgentEvent> event(const std::string& name) {
    if (name == "outputs")
        return AgentEvent::outputsChanged;
    if (name == "desktop")
        return AgentEvent::desktopChanged;
    if (name == "windowAdded")
        return AgentEvent::windowsAdded;
    if (name == "windowRemoved")
        return AgentEvent::windowsRemoved;
    return std::nullopt; // a newer agent's event, which this Kelvane does not act on
}

} // namespace

std::optional<AgentPush> parsePush(std::string_view input, std::string& error) {
    error.clear();
    // Checked before parsing, so that an oversized text costs no parsing work or memory.
    if (input.size() > maxMessageBytes) {
        error = "message too large";
        return std::nullopt;
    }
    // The last argument turns exceptions off: broken JSON gives a discarded value, handled here,
    // ahead of the try block.
    const json message = json::parse(input.begin(), input.end(), nullptr, false);
    if (message.is_discarded() || !message.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    try {
        // Checked before any other field is read, as another version may give the fields another
        // form or meaning.
        const json* version = member(message, "protocol");
        if (version == nullptr || !version->is_number_integer()) {
            refuse("no protocol version");
        }
        if (version->get<std::int64_t>() != protocolVersion) {
            refuse("unsupported protocol version " + version->dump());
        }
        AgentPush push;
        push.state.agent = text(message, "agent", "message");
        std::set<std::string> names;
        const json& outputs = array(message, "outputs", maxOutputs);
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            AgentOutput o = output(outputs[i], "outputs[" + std::to_string(i) + "]");
            // Names must be unique because agentDisplays tells identical monitors apart by them.
            if (!names.insert(o.name).second) {
                refuse("output " + o.name + " listed twice");
            }
            push.state.outputs.push_back(std::move(o));
        }
        std::set<std::string> ids;
        const json& windows = array(message, "windows", maxWindows);
        for (std::size_t i = 0; i < windows.size(); ++i) {
            AgentWindow w = window(windows[i], "windows[" + std::to_string(i) + "]");
            // A repeated id would give two windows the same number and a command for it two
            // possible targets.
            if (!ids.insert(w.id).second) {
                refuse("window " + w.id + " listed twice");
            }
            push.state.windows.push_back(std::move(w));
        }
        // Events may be missing altogether, and the state then counts on its own. Names that
        // event() does not know are skipped, but an entry that is no text refuses the push.
        if (const json* events = member(message, "events")) {
            if (!events->is_array() || events->size() > 64) {
                refuse("events is not a short list");
            }
            for (const json& e : *events) {
                if (!e.is_string()) {
                    refuse("an event is not a text");
                }
                if (const auto known = event(e.get<std::string>())) {
                    push.events.push_back(*known);
                }
            }
        }
        return push;
    } catch (const Refused& refused) {
        error = refused.reason;
    } catch (const json::exception&) {
        // An exception from the JSON library becomes an ordinary refusal here instead of reaching
        // the caller.
        error = "malformed message";
    }
    return std::nullopt;
}

std::string commandsMessage(const std::vector<AgentMove>& moves,
                            const std::vector<AgentDesktopMove>& desktops,
                            const std::vector<std::vector<std::string>>& restacks) {
    json list = json::array();
    for (const AgentMove& m : moves) {
        json move = {{"window", m.window},
                     {"frame",
                      {{"x", m.frame.origin.x},
                       {"y", m.frame.origin.y},
                       {"width", m.frame.size.width},
                       {"height", m.frame.size.height}}}};
        // The key is written only when a way to maximise was asked for; its absence means a plain
        // move.
        if (m.maximize) {
            move["maximize"] = maximizedText(*m.maximize);
        }
        list.push_back(std::move(move));
    }
    // `moves` is written even when empty, so with nothing queued the answer is
    // {"moves":[],"protocol":1}.
    json message{{"protocol", protocolVersion}, {"moves", std::move(list)}};
    if (!desktops.empty()) {
        json sent = json::array();
        for (const AgentDesktopMove& d : desktops) {
            // Uses the spelling that window() reads: an index, or "all" for every desktop. Both
            // branches are wrapped in json because the two sides of ?: need a common type.
            sent.push_back({{"window", d.window},
                            {"desktop", d.desktop == allDesktops ? json("all") : json(d.desktop)}});
        }
        message["desktops"] = std::move(sent);
    }
    if (!restacks.empty()) {
        // Becomes a list of lists, one inner list per restack, with the order inside each kept.
        message["restacks"] = restacks;
    }
    return message.dump();
}

} // namespace kelvane::agent
