#include "kelvane/settle_tracker.hpp"

namespace kelvane {

SettleTracker::SettleTracker(TimePoint now, double quiet, double longest)
    : quietPeriod(quiet), maxWait(longest), startedAt(now), lastChangeAt(now) {}

bool SettleTracker::update(std::string_view key, TimePoint now) {
    // The first update always counts as a change: the quiet period runs from the first tick
    // that sees the configuration, not from the notification.
    if (!lastKey || *lastKey != key) {
        lastKey = std::string(key);
        lastChangeAt = now;
    }
    if (now - startedAt >= maxWait) {
        return true;
    }
    if (key.empty()) {
        return false;
    }
    return now - lastChangeAt >= quietPeriod;
}

} // namespace kelvane
