// Decides when a changing display configuration has come to rest: fed the configuration key on
// every tick, it answers settled once the key has stayed the same for the quiet period, or once
// the maximum wait has passed whatever the key does.
#pragma once

#include "kelvane/time_point.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

struct SettleTracker {
    double quietPeriod = 0;             // seconds the key must stay the same
    double maxWait = 0;                 // seconds from startedAt after which it is settled anyway
    TimePoint startedAt;                // when settling began
    std::optional<std::string> lastKey; // the key of the previous update; absent before the first
    TimePoint lastChangeAt;             // when lastKey last changed; startedAt for the first

    // When the configuration counts as settled should the key not change again before.
    TimePoint deadline() const;

    SettleTracker(TimePoint now, double quietPeriod, double maxWait);

    // Records the key seen at `now` and answers whether the configuration has settled. The
    // empty key (no displays) settles only by the maximum wait.
    bool update(std::string_view key, TimePoint now);

    friend bool operator==(const SettleTracker&, const SettleTracker&) = default;
};

} // namespace kelvane
