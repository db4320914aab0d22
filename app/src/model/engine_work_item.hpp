// One work item of the engine queue, run in the platform's scope for it. On macOS that is an
// autorelease pool: the engine thread's Qt event loop drains none, so Objective-C objects the
// platform calls hand back autoreleased would otherwise pile up for the life of the process.
// Elsewhere the work simply runs.
#pragma once

#include <functional>

namespace kelvane {

void runEngineWorkItem(const std::function<void()>& work);

} // namespace kelvane
