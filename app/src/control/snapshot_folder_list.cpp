/*
 * Reads the snapshot names straight from their folder and lists them sorted, one a line, in
 * output.out; the note about the missing instance goes to output.err, so piped output holds names
 * alone.
 */
#include "control/snapshot_folder_list.hpp"

#include "control/exit_status.hpp"
#include "control/snapshot_name.hpp"
#include "control/snapshot_order.hpp"
#include "texts/command_texts.hpp"

#include "kelvane/file_snapshot_store.hpp"

namespace kelvane::control {

int listSnapshotsInFolder(const CommandContext& context, const QStringList& /*arguments*/,
                          CommandOutput& output) {
    const FileSnapshotStore store(context.snapshotFolder.toStdString(), isStoredSnapshotName);
    QStringList names;
    for (const std::string& name : store.names()) {
        names.push_back(QString::fromStdString(name));
    }
    output.err += texts::notRunningSnapshotsFromFolder() + u'\n';
    for (const QString& name : inDisplayOrder(std::move(names))) {
        output.out += name + u'\n';
    }
    // No snapshots is still a success, with output.out left empty.
    return code(ExitStatus::ok);
}

} // namespace kelvane::control
