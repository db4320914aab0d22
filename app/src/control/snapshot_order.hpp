// The order snapshots are shown in, by the menu and by `snapshot list`: by name, ignoring case,
// in the user's locale.
#pragma once

#include <QStringList>

namespace kelvane::control {

QStringList inDisplayOrder(QStringList names);

} // namespace kelvane::control
