/*
 * Builds the texts for the command line, for the control channel's problems and for the snapshot
 * menu and its questions, each looked up in the one context "Kelvane".
 * QCoreApplication::translate() gives back the English source when no installed translator knows
 * it, so a missing translation still yields a usable text. Values are put in with arg() after the
 * lookup, which keeps the source text a constant key. Nothing is cached: a call answers in the
 * language installed at that moment. needsGraphicalSession() differs, as it asks a translator
 * handed to it.
 */
#include "texts/command_texts.hpp"

#include "texts/text_helpers.hpp"

#include <QCoreApplication>

namespace kelvane::texts {

// Each lookup names the context and its text literally, in the form Qt's lupdate extracts.

using detail::countForPlural;
using detail::onMac;

// The adjacent literals join into one source text, and that whole text is the lookup key. Changing
// a single word here therefore loses the translation of the entire help until the translations are
// updated to match. The columns are made with spaces inside the text, so a translation has to line
// them up itself.
QString commandLineDescription() {
    return QCoreApplication::translate(
        "Kelvane", "Keeps your windows where you put them when displays come and go.\n"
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
                   "4 no access to the windows, 5 no windows to save, 6 no such snapshot,\n"
                   "7 displays still settling, 8 nothing saved for these displays,\n"
                   "9 no graphical session (Kelvane without a command).");
}

QString helpOption() {
    return QCoreApplication::translate("Kelvane", "Displays this help.");
}

QString commandPlaceholder() {
    //: The usage line's word for what comes after the options, as the help's list of commands
    //: calls it.
    return QCoreApplication::translate("Kelvane", "<command>");
}

QString unknownOption(const QString& option) {
    return QCoreApplication::translate("Kelvane", "Unknown option “%1”. See Kelvane --help.")
        .arg(option);
}

QString unknownCommand(const QString& command) {
    return QCoreApplication::translate("Kelvane", "Unknown command “%1”. See Kelvane --help.")
        .arg(command);
}

// `usage` goes in as it is, without a lookup of its own; only the frame around it is translated
// here.
QString wrongArguments(const QString& usage) {
    return QCoreApplication::translate("Kelvane", "Usage: Kelvane %1").arg(usage);
}

QString notRunning() {
    return QCoreApplication::translate("Kelvane", "Kelvane isn’t running.");
}

QString notRunningSnapshotsFromFolder() {
    return QCoreApplication::translate("Kelvane",
                                       "Kelvane isn’t running; these are the snapshots on disk.");
}

QString handOverFailed() {
    return QCoreApplication::translate("Kelvane", "Kelvane is already running but doesn’t answer.");
}

QString needsGraphicalSession(const QTranslator& translator) {
    // QT_TRANSLATE_NOOP only marks the text for lupdate and leaves the plain literal, so the same
    // pointer can serve as the lookup key and as the fallback.
    static const char* const source = QT_TRANSLATE_NOOP(
        "Kelvane", "Kelvane needs a graphical session, and none could be opened.");
    const QString translated = translator.translate("Kelvane", source);
    // Unlike QCoreApplication::translate(), a QTranslator answers an unknown text with an empty
    // string, so the English source has to be put in by hand or the message would be blank.
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

QString noReply() {
    return QCoreApplication::translate("Kelvane", "Kelvane didn’t answer the command.");
}

QString accessLine(PlatformKind kind, bool trusted) {
    // The two states are whole sentences rather than one sentence with a word filled in, so a
    // translation can inflect each freely.
    if (onMac(kind)) {
        return trusted
                   ? QCoreApplication::translate("Kelvane", "Accessibility access: granted")
                   : QCoreApplication::translate("Kelvane", "Accessibility access: not granted");
    }
    return trusted ? QCoreApplication::translate("Kelvane", "Window manager: connected")
                   : QCoreApplication::translate("Kelvane", "Window manager: not connected");
}

QString noStatusYet() {
    return QCoreApplication::translate("Kelvane", "Nothing to report yet.");
}

QString channelFolderMissing() {
    return QCoreApplication::translate(
        "Kelvane", "There is no private runtime folder (XDG_RUNTIME_DIR is not set).");
}

QString channelFolderNotAFolder(const QString& folder) {
    return QCoreApplication::translate("Kelvane", "%1 is not a folder.").arg(folder);
}

QString channelFolderNotOwned(const QString& folder) {
    return QCoreApplication::translate("Kelvane", "%1 belongs to another user.").arg(folder);
}

// Both values go into one arg() call, which fills the placeholders in a single pass. With chained
// calls a folder named /run/a%2 would bring in a second %2, and a mode of 0755 would then turn the
// name into /run/a0755.
QString channelFolderOpen(const QString& folder, const QString& mode) {
    return QCoreApplication::translate(
               "Kelvane", "%1 can be reached by other users (mode %2 instead of 0700).")
        .arg(folder, mode);
}

// No full stop follows %1, so `problem` has to be a finished sentence with its own, as the
// channelFolder texts above are.
QString channelOff(const QString& problem) {
    return QCoreApplication::translate("Kelvane", "Kelvane takes no commands: %1").arg(problem);
}

// Here the reason stands in brackets inside the sentence, so it should come without a closing full
// stop, unlike the problem given to channelOff().
QString channelNotOpened(const QString& reason) {
    return QCoreApplication::translate(
               "Kelvane", "Kelvane takes no commands: the control socket could not be opened (%1).")
        .arg(reason);
}

QString requestTooLong() {
    return QCoreApplication::translate("Kelvane", "The request is too long.");
}

QString requestIncomplete() {
    return QCoreApplication::translate("Kelvane", "The request was not complete in time.");
}

QString requestMalformed() {
    return QCoreApplication::translate("Kelvane", "The request is not well formed.");
}

// `version` is the one this process speaks, not the one found in the request.
QString requestWrongVersion(int version) {
    return QCoreApplication::translate(
               "Kelvane",
               "The request is for another version of Kelvane (this one speaks version %1).")
        .arg(version);
}

QString requestUnknownCommand() {
    return QCoreApplication::translate("Kelvane", "The request names no known command.");
}

QString noAccessForCommand(PlatformKind kind) {
    // There is no default label, so a compiler that checks switches over enums can point out a
    // newly added kind. Until it gets a case, such a kind would receive the X11 text below.
    switch (kind) {
    case PlatformKind::macOS:
        return QCoreApplication::translate("Kelvane", "Kelvane has no Accessibility access yet.");
    case PlatformKind::x11:
        // Leaves the switch for the return at the end, which also gives the function a result on
        // every path.
        break;
    case PlatformKind::kdeWayland:
        return QCoreApplication::translate("Kelvane", "Kelvane isn’t connected to KWin yet.");
    case PlatformKind::gnomeWayland:
        return QCoreApplication::translate(
            "Kelvane", "Kelvane isn’t connected to GNOME Shell yet. Open Kelvane to set up its "
                       "GNOME Shell extension.");
    case PlatformKind::otherWayland:
        return QCoreApplication::translate(
            "Kelvane", "Kelvane can’t move windows in this Wayland session; it needs an X11 "
                       "session.");
    }
    return QCoreApplication::translate("Kelvane",
                                       "Kelvane isn’t connected to an X11 window manager.");
}

QString shownWelcome() {
    return QCoreApplication::translate("Kelvane", "Kelvane is already running.");
}

QString snapshotNameEmpty() {
    return QCoreApplication::translate("Kelvane", "A snapshot needs a name.");
}

QString snapshotNameTooLong(int limit) {
    return QCoreApplication::translate("Kelvane", "Snapshot names are at most %1 characters long, "
                                                  "counted after Unicode normalisation.")
        .arg(limit);
}

QString snapshotNameHasControls() {
    return QCoreApplication::translate("Kelvane",
                                       "Snapshot names can’t contain control characters.");
}

// The third argument of translate() is the disambiguation, unused here, and the fourth is the
// count. translate() replaces %n itself, before arg() puts in the name, so a snapshot called "Desk
// %n" keeps its name unchanged. The count parameter is an int, hence countForPlural() for the
// 64-bit number; what it returns is both the number shown and the one that picks the plural form.
QString snapshotSaved(const QString& name, const QString& time, std::int64_t windows) {
    return QCoreApplication::translate("Kelvane", "Saved “%1” at %2 (windows: %n)", nullptr,
                                       countForPlural(windows))
        .arg(name, time);
}

QString snapshotRestored(const QString& name, const QString& time, std::int64_t moved) {
    return QCoreApplication::translate("Kelvane", "Restored “%1” at %2 (windows moved: %n)",
                                       nullptr, countForPlural(moved))
        .arg(name, time);
}

// snapshotRestored() has no case of its own for a count of zero, so the caller has to choose
// between the two texts.
QString snapshotAlreadyInPlace(const QString& name, const QString& time) {
    return QCoreApplication::translate("Kelvane", "Everything was already in place for “%1” (%2)")
        .arg(name, time);
}

QString snapshotDeleted(const QString& name) {
    return QCoreApplication::translate("Kelvane", "Deleted “%1”").arg(name);
}

QString noSuchSnapshot(const QString& name) {
    return QCoreApplication::translate("Kelvane", "There is no snapshot named “%1”.").arg(name);
}

QString snapshotNotWritten(const QString& name) {
    return QCoreApplication::translate("Kelvane", "Couldn’t write the snapshot “%1”.").arg(name);
}

QString snapshotNotDeleted(const QString& name) {
    return QCoreApplication::translate("Kelvane", "Couldn’t delete the snapshot “%1”.").arg(name);
}

QString snapshotsMenu() {
    return QCoreApplication::translate("Kelvane", "Snapshots");
}

QString saveSnapshotItem() {
    return QCoreApplication::translate("Kelvane", "Save Snapshot…");
}

QString deleteSnapshotMenu() {
    return QCoreApplication::translate("Kelvane", "Delete Snapshot");
}

// Differs from the menu item only by the missing ellipsis, yet that makes it a separate source
// text with a translation of its own.
QString saveSnapshotTitle() {
    return QCoreApplication::translate("Kelvane", "Save Snapshot");
}

QString saveSnapshotLabel() {
    return QCoreApplication::translate("Kelvane", "Name of the snapshot:");
}

QString replaceSnapshotQuestion(const QString& name) {
    return QCoreApplication::translate(
               "Kelvane",
               "A snapshot named “%1” already exists. Replace it with the current arrangement?")
        .arg(name);
}

QString replaceButton() {
    return QCoreApplication::translate("Kelvane", "Replace");
}

QString deleteSnapshotQuestion(const QString& name) {
    return QCoreApplication::translate("Kelvane", "Delete the snapshot “%1”?").arg(name);
}

// The lookup carries no disambiguation, so any other plain "Delete" in the context "Kelvane" would
// share this translation. A use that needs another word has to add one.
QString deleteButton() {
    return QCoreApplication::translate("Kelvane", "Delete");
}

} // namespace kelvane::texts
