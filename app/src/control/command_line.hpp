// The command line: a command for the running instance, sent without bringing up the tray, the
// welcome window or the engine. Both `Kelvane <command>` and the small command-line program run
// it; it needs Qt Core alone, so that a command loads no graphical library.
#pragma once

#include "control/control_location.hpp"
#include "control/exit_status.hpp"
#include "platform/platform_kind.hpp"

#include <QString>
#include <QStringList>

#include <chrono>

namespace kelvane::control {

struct CommandContext;
struct CommandOutput {
    QString out; // what the command answers: the status, the names, the outcome
    QString err; // diagnostics
};

// Answers `snapshot list` (the command line in `arguments`) when no instance can be asked: the
// exit status. Reading the folder needs the core's snapshot store and with it a crypto library,
// so kelvanectl hands the command to the program beside it instead (program_handoff.hpp), and
// the program reads the folder itself (snapshot_folder_list.hpp).
using FolderAnswer = int (*)(const CommandContext& context, const QStringList& arguments,
                             CommandOutput& output);

// What a command runs against, and what it prints.
struct CommandContext {
    ControlLocation location;
    QString snapshotFolder; // read directly when no instance runs
    PlatformKind platform = PlatformKind::x11;
    // How long the instance may take to answer, and to send each next piece of a long answer.
    std::chrono::milliseconds replyTimeout = std::chrono::seconds(15);
    // Without one, `snapshot list` says that Kelvane is not running.
    FolderAnswer fromFolder = nullptr;
    // The program as the user types it, for the usage and version lines.
    QString program = QStringLiteral("Kelvane");
};

// The command in `arguments` (the program name first), run against `context`; the exit status.
// Blocks until the instance has answered; needs a Qt application object.
int runCommand(const QStringList& arguments, const CommandContext& context, CommandOutput& output);

// `kelvanectl save`, `Kelvane snapshot list`, `kelvanectl --help` and the rest, for the program
// named `program`: the exit status.
int runCommandLine(int argc, char** argv, const char* program, FolderAnswer fromFolder);

} // namespace kelvane::control
