// The command line: a command for the running instance, sent without bringing up the tray, the
// welcome window or the engine.
#pragma once

#include "control/exit_status.hpp"

namespace kelvane::control {

// `Kelvane save`, `Kelvane snapshot list`, `Kelvane --help` and the rest: the exit status.
int runCommandLine(int argc, char** argv);

} // namespace kelvane::control
