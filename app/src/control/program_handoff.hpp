// kelvanectl's hand-over to the program beside it, for what only the program does: start the
// instance (kelvanectl without a command), and read the snapshots with the core's store when no
// instance runs, so that kelvanectl itself needs neither that store nor the crypto library it
// brings. The program then runs in this process's place, with the same arguments.
#pragma once

#include "control/command_line.hpp"

#include <QString>
#include <QStringList>

namespace kelvane::control {

// Replaces this process with the program beside it and the arguments after the first of
// `arguments`; returns only when it could not be started, with the reason. Needs the
// application object, which knows where this program lies.
QString execProgramBeside(const QStringList& arguments);

// A FolderAnswer: the program beside it answers; only when that cannot start does this say
// that Kelvane is not running.
int handOverToProgram(const CommandContext& context, const QStringList& arguments,
                      CommandOutput& output);

// kelvanectl without a command does what Kelvane does without one: starts it, or shows the
// running one. The exit status when the program could not be started.
int startProgramBeside(int argc, char** argv);

} // namespace kelvane::control
