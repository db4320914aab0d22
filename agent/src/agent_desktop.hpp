// What Kelvane reads from an agent's state: displays with their uuids, the windows that may be
// saved and restored, and the owner map. Pure functions of the pushed state, so the cache can
// answer at once and the rules can be tested without a compositor.
#pragma once

#include "agent_protocol.hpp"

#include "kelvane/records.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::agent {

// Raw EDID of a connector by its name ("DP-1"), absent when it cannot be read.
using EDIDReader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string&)>;

// Reads the EDID the kernel exposes for a connector: <folder>/card<N>-<name>/edid.
EDIDReader sysfsEDIDReader(std::filesystem::path drmFolder = "/sys/class/drm");

// One entry per output: uuid from the EDID the agent gave, else the connector's EDID, else the
// manufacturer, model and serial texts, else the connector name. Two outputs that state the
// same identity are told apart by their connector names.
std::vector<DisplayInfo> agentDisplays(const std::vector<AgentOutput>& outputs,
                                       const EDIDReader& readEDID);

// A 32-bit window number for a compositor id: the same id gives the same number in every
// Kelvane process of one compositor session.
WindowNumber windowNumberOf(const std::string& agentWindowID);

// The process a window stands for: its own, or for a window whose process the compositor cannot
// tell (an X client through Xwayland that names none), a negative number no real process has,
// its own while the window lives. Compositor ids are never given to another window, so the
// number is one a relaunched client's new window cannot take over.
ProcessID ownerOf(const AgentWindow& window);

// The windows that may be saved and restored, numbered 1, 2, 3 ... in the agent's order, with
// the agent id of each at the same index.
struct ListedWindows {
    std::vector<LiveWindow> windows;
    std::vector<std::string> agentIDs;
};
ListedWindows listedWindows(const AgentState& state, ProcessID ownPID);

// Every window the compositor knows, hidden and on other desktops included, to its process (or
// the one it stands for).
OwnerMap agentOwners(const AgentState& state);

} // namespace kelvane::agent
