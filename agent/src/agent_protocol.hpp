// The messages a compositor agent and Kelvane exchange over D-Bus, as JSON texts: the agent
// pushes its whole state (outputs, windows) with the events that caused the push, and Kelvane
// answers the agent's standing request for commands with the moves to apply. Every message
// names the protocol version; anything malformed is refused whole, never half applied.
#pragma once

#include "kelvane/agent/agent_window_system.hpp"
#include "kelvane/geometry.hpp"
#include "kelvane/records.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::agent {

// What a push says happened, beside the state it carries.
enum class AgentEvent { outputsChanged, desktopChanged, windowsAdded, windowsRemoved };

inline constexpr int protocolVersion = 1;

// The D-Bus names of Kelvane's side: the agent calls these on the connection that loaded it.
inline constexpr const char* servicePath = "/io/kelvane/Agent";
inline constexpr const char* serviceInterface = "io.kelvane.Agent1";

// Bounds on what one push may carry; a larger one is refused.
inline constexpr std::size_t maxMessageBytes = std::size_t{4} * 1024 * 1024;
inline constexpr std::size_t maxOutputs = 64;
inline constexpr std::size_t maxWindows = 4096;
inline constexpr std::size_t maxTextBytes = 4096;
inline constexpr std::size_t maxEDIDBytes = std::size_t{32} * 1024;
inline constexpr double maxCoordinate = 1'000'000;

struct AgentOutput {
    std::string name; // the connector, e.g. "DP-1"
    Rect geometry;
    Rect maximizeArea; // where a maximised window on this output lies
    std::string manufacturer;
    std::string model;
    std::string serial;
    std::vector<std::uint8_t> edid; // raw, when the compositor gives it
    friend bool operator==(const AgentOutput&, const AgentOutput&) = default;
};

struct AgentWindow {
    std::string id; // the compositor's own id, stable for the window's life
    std::string caption;
    std::string resourceClass;
    std::string desktopFileName;
    std::optional<ProcessID> pid;
    Rect frame; // with decorations, in the compositor's global space
    bool normal = true;
    bool minimized = false;
    bool fullScreen = false;
    bool skipTaskbar = false;
    bool onCurrentDesktop = true;
    std::optional<Maximized> maximized;    // which ways it fills its output, if any
    std::optional<DesktopIndex> desktop;   // from 0, or allDesktops; absent when not told
    std::optional<StackingPlace> stacking; // its place among all windows, 0 the lowest
    friend bool operator==(const AgentWindow&, const AgentWindow&) = default;
};

struct AgentState {
    std::string agent; // what the agent calls itself, e.g. "kwin 5.27"
    std::vector<AgentOutput> outputs;
    std::vector<AgentWindow> windows; // in the compositor's stacking order
    friend bool operator==(const AgentState&, const AgentState&) = default;
};

struct AgentPush {
    AgentState state;
    std::vector<AgentEvent> events; // unknown event names are left out
};

// The push in the text, or absent with `error` saying why it was refused.
std::optional<AgentPush> parsePush(std::string_view text, std::string& error);

struct AgentMove {
    std::string window; // AgentWindow::id
    Rect frame;
    std::optional<Maximized> maximize; // maximised that way on the output after the move
    friend bool operator==(const AgentMove&, const AgentMove&) = default;
};

// A window sent to a desktop.
struct AgentDesktopMove {
    std::string window; // AgentWindow::id
    DesktopIndex desktop = 0;
    friend bool operator==(const AgentDesktopMove&, const AgentDesktopMove&) = default;
};

// What waits for the agent, applied in this order: desktops, moves, then one restack per list
// of windows, the lowest first.
struct AgentCommands {
    std::vector<AgentDesktopMove> desktops;
    std::vector<AgentMove> moves;
    std::vector<std::vector<std::string>> restacks;
    bool empty() const { return desktops.empty() && moves.empty() && restacks.empty(); }
};

// The answer to the agent's request for commands: the moves, in order, and the desktops and
// restacks only when there are any, so an agent that knows none of them reads it as before.
std::string commandsMessage(const std::vector<AgentMove>& moves,
                            const std::vector<AgentDesktopMove>& desktops = {},
                            const std::vector<std::vector<std::string>>& restacks = {});

} // namespace kelvane::agent
