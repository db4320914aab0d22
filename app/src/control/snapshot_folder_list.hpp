// `snapshot list` without a running instance, in the program itself: the snapshots read from
// their folder with the core's store, in display order.
#pragma once

#include "control/command_line.hpp"

namespace kelvane::control {

// A FolderAnswer: the names in `context.snapshotFolder`, one a line, with a line on standard
// error saying that Kelvane is not running.
int listSnapshotsInFolder(const CommandContext& context, const QStringList& arguments,
                          CommandOutput& output);

} // namespace kelvane::control
