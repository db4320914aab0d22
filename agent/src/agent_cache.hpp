// The agent's latest accepted state, shared between the agent's thread (which replaces it on
// every push) and the engine's thread (which reads it), and the moves waiting for the agent.
#pragma once

#include "agent_desktop.hpp"
#include "agent_protocol.hpp"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace kelvane::agent {

class AgentCache {
public:
    struct Snapshot {
        AgentState state;
        std::vector<DisplayInfo> displays;
    };

    // A new state from the agent, with its displays already worked out.
    void replace(AgentState state, std::vector<DisplayInfo> displays);
    // The agent or its compositor went away: nothing is known any more.
    void clear();

    std::optional<Snapshot> snapshot() const;
    std::uint64_t generation() const; // counts accepted pushes
    bool connected() const;
    bool waitForGeneration(std::uint64_t after, std::chrono::milliseconds timeout) const;

    void queueMove(AgentMove move);
    void queueDesktop(AgentDesktopMove desktop);
    void queueRestack(std::vector<std::string> lowestFirst);
    // Everything queued, at once, so that one answer keeps their order.
    AgentCommands takeCommands();

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::optional<Snapshot> current_;
    std::uint64_t generation_ = 0;
    AgentCommands commands_;
};

} // namespace kelvane::agent
