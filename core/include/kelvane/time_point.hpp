// An absolute wall-clock instant, held as seconds since 2001-01-01 00:00:00 UTC in a double:
// the form layouts store, so nothing is lost between memory and disk.
#pragma once

#include <chrono>
#include <compare>

namespace kelvane {

struct TimePoint {
    double secondsSinceReferenceDate = 0;

    static constexpr TimePoint fromSeconds(double seconds) { return TimePoint{seconds}; }
    static TimePoint fromSystemClock(std::chrono::system_clock::time_point t);
    static TimePoint now() { return fromSystemClock(std::chrono::system_clock::now()); }

    friend constexpr auto operator<=>(const TimePoint&, const TimePoint&) = default;

    // Durations are seconds as doubles.
    friend constexpr TimePoint operator+(TimePoint t, double seconds) {
        return TimePoint{t.secondsSinceReferenceDate + seconds};
    }
    friend constexpr TimePoint operator-(TimePoint t, double seconds) {
        return TimePoint{t.secondsSinceReferenceDate - seconds};
    }
    friend constexpr double operator-(TimePoint a, TimePoint b) {
        return a.secondsSinceReferenceDate - b.secondsSinceReferenceDate;
    }
    constexpr TimePoint& operator+=(double seconds) {
        secondsSinceReferenceDate += seconds;
        return *this;
    }
};

// Seconds from the Unix epoch to 2001-01-01 00:00:00 UTC.
inline constexpr double referenceDateUnixSeconds = 978307200.0;

inline TimePoint TimePoint::fromSystemClock(std::chrono::system_clock::time_point t) {
    const std::chrono::duration<double> sinceUnixEpoch = t.time_since_epoch();
    return TimePoint{sinceUnixEpoch.count() - referenceDateUnixSeconds};
}

} // namespace kelvane
