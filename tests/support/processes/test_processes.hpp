// Child processes for the X test desktop: start one with its own environment and descriptors,
// end it with everything it started, and read its output with a deadline.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace kelvane::test {

struct Spawn {
    std::vector<std::string> argv;
    std::vector<std::string> environment; // NAME=value overrides
    int input = -1;                       // -1: /dev/null
    int output = -1;                      // -1: /dev/null
    int fd3 = -1;                         // passed on as descriptor 3
    bool keepErrors = false;
};

// The child's pid, leading a process group of its own; -1 when it could not start.
pid_t spawnProcess(const Spawn& spawn);
// Signals the child's group, waits for it, and kills it when it does not go in two seconds.
void endProcess(pid_t pid);
// Lines from fd until `count` arrived or the timeout passed.
std::vector<std::string> readLines(int fd, std::size_t count, std::chrono::milliseconds timeout);
bool executableOnPath(const char* name);

// A program a test runs, and the Debian package that installs it.
struct Tool {
    std::string program;
    std::string package;
};

} // namespace kelvane::test
