// Where Kelvane keeps its layouts and snapshots: what both the instance and the command line,
// which reads the snapshots when no instance runs, need to agree on.
#pragma once

#include <QString>

namespace kelvane {

// The folder "Kelvane" in the user's Application Support folder (on Linux the XDG data folder),
// computed once per process.
const QString& layoutFolder();
// The folder "snapshots" inside the layout folder, where named snapshots are kept.
QString snapshotFolder();

} // namespace kelvane
