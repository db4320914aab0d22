// The one-line status the menu shows for an engine event.
#pragma once

#include "kelvane/engine_event.hpp"
#include "kelvane/time_point.hpp"

#include <QString>

namespace kelvane {

// The local time of day in the current locale's short time style, without a date ("9:41 AM").
QString shortTime(TimePoint time);

QString statusText(const EngineEvent& event, const QString& time);

} // namespace kelvane
