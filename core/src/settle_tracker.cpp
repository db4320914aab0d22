#include "kelvane/settle_tracker.hpp"

namespace kelvane {

SettleTracker::SettleTracker(TimePoint now, double quiet, double longest)
    : quietPeriod(quiet), maxWait(longest), startedAt(now), lastChangeAt(now) {}

TimePoint SettleTracker::deadline() const {
    const TimePoint latest = startedAt + maxWait;
    if (lastKey && lastKey->empty()) {
        return latest;
    }
    const TimePoint quiet = lastChangeAt + quietPeriod;
    return latest < quiet ? latest : quiet;
}

bool SettleTracker::update(std::string_view key, TimePoint now) {
    // The first key seen is the one the change brought: its quiet period runs from the
    // notification that started the tracker, not from the first tick after it.
    if (!lastKey) {
        lastKey = std::string(key);
    } else if (*lastKey != key) {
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
