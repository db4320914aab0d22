// kelvanectl's entry point: the command line alone, for scripts and key bindings. It links Qt
// Core and nothing graphical, so a command starts about as fast as the small X tools people
// bind to keys; `Kelvane <command>` runs the same code. What only the program does (starting
// the instance, reading the snapshots without one) it hands to the program beside it.
#include "control/command_line.hpp"
#include "control/program_handoff.hpp"
#include "control/utf8_locale.hpp"
#include "launch/app_identity.hpp"

int main(int argc, char** argv) {
    kelvane::control::preferUtf8Locale();
    if (argc <= 1) {
        return kelvane::control::startProgramBeside(argc, argv);
    }
    return kelvane::control::runCommandLine(argc, argv, kelvane::identity::commandLineName,
                                            kelvane::control::handOverToProgram);
}
