// The real macOS platform under AXWindowSystem; defined only in builds on Apple.
#pragma once

#include "kelvane/mac/mac_platform.hpp"

#include <memory>

namespace kelvane {

// The one platform of the process, made on first use; safe from any thread.
std::shared_ptr<MacPlatform> appleMacPlatform();

} // namespace kelvane
