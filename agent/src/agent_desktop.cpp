/*
 * Derives displays, listed windows and the owner map from a pushed state and keeps nothing between
 * calls. Displays take two passes, because an output's uuid depends on whether another output
 * states the same identity. The window list and the owner map both go through windowNumberOf and
 * ownerOf, so a window has the same number and process in each.
 */
#include "agent_desktop.hpp"

#include "kelvane/display_uuid.hpp"

#include <fstream>
#include <iterator>
#include <map>

namespace kelvane::agent {
namespace {

std::string identityKey(const EDIDIdentity& identity) {
    return identity.vendor + ":" + std::to_string(identity.product) + ":" +
           std::to_string(identity.serial);
}

} // namespace

EDIDReader sysfsEDIDReader(std::filesystem::path drmFolder) {
    return [drmFolder = std::move(drmFolder)](
               const std::string& connector) -> std::optional<std::vector<std::uint8_t>> {
        // A connector name from outside must stay one path component.
        if (connector.empty() || connector.find('/') != std::string::npos || connector == "." ||
            connector == "..") {
            return std::nullopt;
        }
        std::error_code error;
        // With the error code overload, a folder that cannot be opened gives an empty range and so
        // no EDID, not an exception.
        for (const auto& entry : std::filesystem::directory_iterator(drmFolder, error)) {
            const std::string name = entry.path().filename().string();
            // Only the first dash separates card and connector: "card1-DP-1" gives "DP-1".
            const auto dash = name.find('-');
            if (name.rfind("card", 0) != 0 || dash == std::string::npos ||
                name.substr(dash + 1) != connector) {
                continue;
            }
            std::ifstream file(entry.path() / "edid", std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                            std::istreambuf_iterator<char>());
            // An empty or unreadable file does not end the search, since another card may have a
            // connector of the same name.
            if (!bytes.empty()) {
                return bytes;
            }
        }
        return std::nullopt;
    };
}

std::vector<DisplayInfo> agentDisplays(const std::vector<AgentOutput>& outputs,
                                       const EDIDReader& readEDID) {
    std::vector<std::optional<EDIDIdentity>> identities;
    std::map<std::string, int> counts;
    for (const AgentOutput& o : outputs) {
        std::optional<EDIDIdentity> identity = edidIdentity(o.edid);
        if (!identity && readEDID) {
            if (const auto bytes = readEDID(o.name)) {
                identity = edidIdentity(*bytes);
            }
        }
        if (identity) {
            ++counts[identityKey(*identity)];
        }
        // Pushed even when absent, so that identities[i] belongs to outputs[i].
        identities.push_back(std::move(identity));
    }
    std::vector<DisplayInfo> displays;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const AgentOutput& o = outputs[i];
        std::string uuid;
        if (const auto& identity = identities[i]) {
            // Two identical monitors count 2, and each uuid then takes in its connector name. A
            // lone monitor passes no name, so its uuid does not depend on the connector it is
            // plugged into.
            const bool twin = counts[identityKey(*identity)] > 1;
            uuid = edidDisplayUUID(*identity, twin ? o.name : std::string());
        } else if (!o.model.empty() || !o.serial.empty()) {
            uuid = nameBasedUUID("output:" + o.manufacturer + ":" + o.model + ":" + o.serial);
        } else {
            uuid = monitorNameUUID(o.name);
        }
        // An output left without a uuid is dropped, so indices here need not match those of
        // `outputs`.
        if (!uuid.empty()) {
            displays.push_back({std::move(uuid), o.geometry});
        }
    }
    return displays;
}

WindowNumber windowNumberOf(const std::string& agentWindowID) {
    // FNV-1a: cheap, and ids are the compositor's random UUIDs, so collisions stay rare.
    std::uint32_t hash = 2166136261u;
    for (const char c : agentWindowID) {
        // Without the cast, a byte from 0x80 up would be sign-extended where char is signed and
        // would change the upper bits of the hash.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

ProcessID ownerOf(const AgentWindow& window) {
    if (window.pid) {
        return *window.pid;
    }
    // Another hash than the window number's, so the two say nothing of each other.
    std::uint32_t hash = 2166136261u ^ 0x6b656c76u;
    for (const char c : window.id) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    // The mask keeps 30 bits, so the result runs from -1 to -1073741824: never 0, and within a
    // signed 32-bit integer.
    return -static_cast<ProcessID>(1 + (hash & 0x3fffffffu));
}

ListedWindows listedWindows(const AgentState& state, ProcessID ownPID) {
    ListedWindows listed;
    for (const AgentWindow& w : state.windows) {
        const std::string& bundleID =
            !w.desktopFileName.empty() ? w.desktopFileName : w.resourceClass;
        if (!w.normal || w.minimized || w.fullScreen || w.skipTaskbar || !w.onCurrentDesktop ||
            bundleID.empty() || (w.pid && *w.pid == ownPID) || w.frame.size.width <= 0 ||
            w.frame.size.height <= 0) {
            continue;
        }
        LiveWindow live;
        // Skipped windows use up no number, so id - 1 is the index into agentIDs. The ids hold for
        // this listing only: the same window may get another one after the next push.
        live.id = static_cast<std::int64_t>(listed.windows.size()) + 1;
        live.bundleID = bundleID;
        live.pid = ownerOf(w);
        live.windowNumber = windowNumberOf(w.id);
        live.title = w.caption;
        live.frame = w.frame;
        live.maximized = w.maximized;
        live.desktop = w.desktop;
        live.stacking = w.stacking;
        listed.windows.push_back(std::move(live));
        listed.agentIDs.push_back(w.id);
    }
    return listed;
}

OwnerMap agentOwners(const AgentState& state) {
    OwnerMap owners;
    for (const AgentWindow& w : state.windows) {
        owners[windowNumberOf(w.id)] = ownerOf(w);
    }
    return owners;
}

} // namespace kelvane::agent
