// The command line: a command for the running instance, sent without bringing up the tray, the
// welcome window or the engine.
#pragma once

#include "control/control_location.hpp"
#include "control/exit_status.hpp"
#include "platform/platform_services.hpp"

#include <QString>
#include <QStringList>

#include <chrono>

namespace kelvane::control {

// What a command runs against, and what it prints.
struct CommandContext {
    ControlLocation location;
    QString snapshotFolder; // read directly when no instance runs
    PlatformKind platform = PlatformKind::x11;
    // How long the instance may take to answer, and to send each next piece of a long answer.
    std::chrono::milliseconds replyTimeout = std::chrono::seconds(15);
};
struct CommandOutput {
    QString out; // what the command answers: the status, the names, the outcome
    QString err; // diagnostics
};

// The command in `arguments` (the program name first), run against `context`; the exit status.
// Blocks until the instance has answered; needs a Qt application object.
int runCommand(const QStringList& arguments, const CommandContext& context, CommandOutput& output);

// `Kelvane save`, `Kelvane snapshot list`, `Kelvane --help` and the rest: the exit status.
int runCommandLine(int argc, char** argv);

} // namespace kelvane::control
