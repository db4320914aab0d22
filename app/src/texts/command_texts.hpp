// The fixed texts of the command line, the control channel and named snapshots, looked up for
// the current locale like every other text (context "Kelvane").
#pragma once

#include "platform/platform_kind.hpp"

#include <QString>
#include <QTranslator>

#include <cstdint>

namespace kelvane::texts {

// Command line
QString commandLineDescription();
QString unknownOption(const QString& option);
QString helpOption();
QString commandPlaceholder();
QString unknownCommand(const QString& command);
QString wrongArguments(const QString& usage);
QString notRunning();
QString notRunningSnapshotsFromFolder();
QString handOverFailed();
// Looked up in `translator` itself: it is needed before the application can hold one.
QString needsGraphicalSession(const QTranslator& translator);
QString noReply();
QString accessLine(PlatformKind kind, bool trusted);
QString noStatusYet();

// Channel
QString channelFolderMissing();
QString channelFolderNotAFolder(const QString& folder);
QString channelFolderNotOwned(const QString& folder);
QString channelFolderOpen(const QString& folder, const QString& mode);
QString channelOff(const QString& problem);
QString channelNotOpened(const QString& reason);

// Requests
QString requestTooLong();
QString requestIncomplete();
QString requestMalformed();
QString requestWrongVersion(int version);
QString requestUnknownCommand();
QString noAccessForCommand(PlatformKind kind);
QString shownWelcome();

// Snapshot names
QString snapshotNameEmpty();
QString snapshotNameTooLong(int limit);
QString snapshotNameHasControls();

// Snapshots (status line and replies)
QString snapshotSaved(const QString& name, const QString& time, std::int64_t windows);
QString snapshotRestored(const QString& name, const QString& time, std::int64_t moved);
QString snapshotAlreadyInPlace(const QString& name, const QString& time);
QString snapshotDeleted(const QString& name);
QString noSuchSnapshot(const QString& name);
QString snapshotNotWritten(const QString& name);
QString snapshotNotDeleted(const QString& name);

// Snapshots (menu and dialog)
QString snapshotsMenu();
QString saveSnapshotItem();
QString deleteSnapshotMenu();
QString saveSnapshotTitle();
QString saveSnapshotLabel();
QString replaceSnapshotQuestion(const QString& name);
QString replaceButton();
QString deleteSnapshotQuestion(const QString& name);
QString deleteButton();

} // namespace kelvane::texts
