// Display uuids on X11 are the core's: the same monitor keeps its uuid under every window system.
#pragma once

#include "kelvane/display_uuid.hpp"

namespace kelvane::x11 {

using kelvane::edidDisplayUUID;
using kelvane::EDIDIdentity;
using kelvane::edidIdentity;
using kelvane::monitorNameUUID;
using kelvane::nameBasedUUID;

} // namespace kelvane::x11
