// Whether the process at the other end of a local socket runs as this user.
#pragma once

#include <QtGlobal>

namespace kelvane::control {

// False when the peer's user cannot be told.
bool peerIsThisUser(qintptr socketDescriptor);

} // namespace kelvane::control
