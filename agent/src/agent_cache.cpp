/*
 * Keeps one optional snapshot, a push counter and the waiting commands behind a single mutex, so a
 * reader on another thread sees a whole state. Commands are accepted only while a snapshot is held
 * and leave in one batch. Storing or dropping a snapshot wakes the threads in waitForGeneration.
 */
#include "agent_cache.hpp"

#include <utility>

namespace kelvane::agent {

void AgentCache::replace(AgentState state, std::vector<DisplayInfo> displays) {
    {
        std::lock_guard lock(mutex_);
        current_ = Snapshot{std::move(state), std::move(displays)};
        // clear() leaves this counter alone, so it only grows: a caller waiting with `after` 3 is
        // released by push 4 even when a disconnect came between.
        ++generation_;
    }
    changed_.notify_all();
}

void AgentCache::clear() {
    {
        std::lock_guard lock(mutex_);
        current_.reset();
        // Moves for windows of a compositor that is gone would land on nothing, or on a
        // window of the next one that happens to reuse an id.
        commands_ = {};
    }
    changed_.notify_all();
}

std::optional<AgentCache::Snapshot> AgentCache::snapshot() const {
    std::lock_guard lock(mutex_);
    return current_;
}

std::uint64_t AgentCache::generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

bool AgentCache::connected() const {
    std::lock_guard lock(mutex_);
    return current_.has_value();
}

bool AgentCache::waitForGeneration(std::uint64_t after, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The wake-up from clear() does not end the wait, as the condition also asks for a snapshot.
    return changed_.wait_for(lock, timeout,
                             [&] { return current_.has_value() && generation_ > after; });
}

void AgentCache::queueMove(AgentMove move) {
    std::lock_guard lock(mutex_);
    if (current_) {
        commands_.moves.push_back(std::move(move));
    }
}

void AgentCache::queueDesktop(AgentDesktopMove desktop) {
    std::lock_guard lock(mutex_);
    if (current_) {
        commands_.desktops.push_back(std::move(desktop));
    }
}

void AgentCache::queueRestack(std::vector<std::string> lowestFirst) {
    std::lock_guard lock(mutex_);
    if (current_ && !lowestFirst.empty()) {
        commands_.restacks.push_back(std::move(lowestFirst));
    }
}

AgentCommands AgentCache::takeCommands() {
    std::lock_guard lock(mutex_);
    // Leaves an empty queue behind, so each command is handed out once.
    return std::exchange(commands_, {});
}

} // namespace kelvane::agent
