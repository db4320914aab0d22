// The instance's descriptor table: as large as the system lets this user make it, so that what
// clients of the control channel and the window system open cannot run it out at the usual
// soft limit.
#pragma once

namespace kelvane::control {

// Raises the soft limit on open descriptors to the hard limit. Changes nothing when it cannot.
void raiseDescriptorLimit();

} // namespace kelvane::control
