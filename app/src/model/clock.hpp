// Where the shell takes "now" from: the system clock in the application, a script in tests.
#pragma once

#include "kelvane/time_point.hpp"

#include <functional>

namespace kelvane {

using Clock = std::function<TimePoint()>;

inline Clock systemClock() {
    return [] { return TimePoint::now(); };
}

} // namespace kelvane
