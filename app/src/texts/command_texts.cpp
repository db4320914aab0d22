#include "texts/command_texts.hpp"

#include <QCoreApplication>

namespace kelvane::texts {

namespace {

QString tr(const char* source) {
    return QCoreApplication::translate("Kelvane", source);
}

bool onMac(PlatformKind kind) {
    return kind == PlatformKind::macOS;
}

} // namespace

QString commandLineDescription() {
    return tr("Keeps your windows where you put them when displays come and go.\n"
              "Without a command, starts Kelvane (or shows the running one).\n"
              "\n"
              "Commands:\n"
              "  save                    Save the layout of the current displays now\n"
              "  restore                 Move the windows back to the saved layout now\n"
              "  status                  Show the status line and whether Kelvane has access\n"
              "  snapshot save NAME      Keep the current arrangement under NAME\n"
              "  snapshot restore NAME   Move the windows to the arrangement kept under NAME\n"
              "  snapshot list           List the snapshots, one name per line\n"
              "  snapshot delete NAME    Delete the snapshot NAME\n"
              "\n"
              "Exit status: 0 done, 1 failed, 2 wrong usage, 3 Kelvane is not running,\n"
              "4 no access to the windows, 5 no window could be read, 6 no such snapshot,\n"
              "7 displays still settling, 8 nothing saved for these displays.");
}

QString commandArgumentHelp() {
    return tr("The command and its arguments.");
}

QString unknownCommand(const QString& command) {
    return tr("Unknown command “%1”. See Kelvane --help.").arg(command);
}

QString wrongArguments(const QString& usage) {
    return tr("Usage: Kelvane %1").arg(usage);
}

QString notRunning() {
    return tr("Kelvane isn’t running.");
}

QString notRunningSnapshotsFromFolder() {
    return tr("Kelvane isn’t running; these are the snapshots on disk.");
}

QString handOverFailed() {
    return tr("Kelvane is already running but doesn’t answer.");
}

QString noReply() {
    return tr("Kelvane didn’t answer the command.");
}

QString accessLine(PlatformKind kind, bool trusted) {
    if (onMac(kind)) {
        return trusted ? tr("Accessibility access: granted")
                       : tr("Accessibility access: not granted");
    }
    return trusted ? tr("Window manager: connected") : tr("Window manager: not connected");
}

QString noStatusYet() {
    return tr("Nothing to report yet.");
}

QString channelFolderMissing() {
    return tr("There is no private runtime folder (XDG_RUNTIME_DIR is not set).");
}

QString channelFolderNotAFolder(const QString& folder) {
    return tr("%1 is not a folder.").arg(folder);
}

QString channelFolderNotOwned(const QString& folder) {
    return tr("%1 belongs to another user.").arg(folder);
}

QString channelFolderOpen(const QString& folder, const QString& mode) {
    return tr("%1 can be reached by other users (mode %2 instead of 0700).").arg(folder, mode);
}

QString channelOff(const QString& problem) {
    return tr("Kelvane takes no commands: %1").arg(problem);
}

QString channelNotOpened(const QString& reason) {
    return tr("Kelvane takes no commands: the control socket could not be opened (%1).")
        .arg(reason);
}

QString requestTooLong() {
    return tr("The request is too long.");
}

QString requestIncomplete() {
    return tr("The request was not complete in time.");
}

QString requestMalformed() {
    return tr("The request is not well formed.");
}

QString requestWrongVersion(int version) {
    return tr("The request is for another version of Kelvane (this one speaks version %1).")
        .arg(version);
}

QString requestUnknownCommand() {
    return tr("The request names no known command.");
}

QString noAccessForCommand(PlatformKind kind) {
    return onMac(kind) ? tr("Kelvane has no Accessibility access yet.")
                       : tr("Kelvane isn’t connected to an X11 window manager.");
}

QString shownWelcome() {
    return tr("Kelvane is already running.");
}

QString snapshotNameEmpty() {
    return tr("A snapshot needs a name.");
}

QString snapshotNameTooLong(int limit) {
    return tr("Snapshot names are at most %1 characters long.").arg(limit);
}

QString snapshotNameHasControls() {
    return tr("Snapshot names can’t contain control characters.");
}

QString snapshotSaved(const QString& name, const QString& time, std::int64_t windows) {
    return tr("Saved “%1” at %2 (windows: %3)").arg(name, time, QString::number(windows));
}

QString snapshotRestored(const QString& name, const QString& time, std::int64_t moved) {
    return tr("Restored “%1” at %2 (windows moved: %3)").arg(name, time, QString::number(moved));
}

QString snapshotAlreadyInPlace(const QString& name, const QString& time) {
    return tr("Everything was already in place for “%1” (%2)").arg(name, time);
}

QString snapshotDeleted(const QString& name) {
    return tr("Deleted “%1”").arg(name);
}

QString noSuchSnapshot(const QString& name) {
    return tr("There is no snapshot named “%1”.").arg(name);
}

QString snapshotNotWritten(const QString& name) {
    return tr("Couldn’t write the snapshot “%1”.").arg(name);
}

QString snapshotNotDeleted(const QString& name) {
    return tr("Couldn’t delete the snapshot “%1”.").arg(name);
}

QString snapshotsMenu() {
    return tr("Snapshots");
}

QString saveSnapshotItem() {
    return tr("Save Snapshot…");
}

QString deleteSnapshotMenu() {
    return tr("Delete Snapshot");
}

QString saveSnapshotTitle() {
    return tr("Save Snapshot");
}

QString saveSnapshotLabel() {
    return tr("Name of the snapshot:");
}

QString replaceSnapshotQuestion(const QString& name) {
    return tr("A snapshot named “%1” already exists. Replace it with the current arrangement?")
        .arg(name);
}

QString replaceButton() {
    return tr("Replace");
}

QString deleteSnapshotQuestion(const QString& name) {
    return tr("Delete the snapshot “%1”?").arg(name);
}

QString deleteButton() {
    return tr("Delete");
}

} // namespace kelvane::texts
