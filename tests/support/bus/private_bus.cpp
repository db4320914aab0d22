/*
 * Starts a dbus-daemon, learns its address from the line it prints into a pipe, and ends it with
 * the object.
 */
#include "private_bus.hpp"

#include "test_processes.hpp"

#include <unistd.h>

namespace kelvane::test {

std::vector<Tool> PrivateSessionBus::tools() {
    return {{"dbus-daemon", "dbus"}};
}

bool PrivateSessionBus::available() {
    return executableOnPath("dbus-daemon");
}

std::unique_ptr<PrivateSessionBus> PrivateSessionBus::start(std::string& error) {
    int pipeFDs[2];
    if (pipe(pipeFDs) != 0) {
        error = "no pipe";
        return nullptr;
    }
    std::unique_ptr<PrivateSessionBus> bus(new PrivateSessionBus());
    // With --nofork the daemon stays in the spawned process, so daemon_ is the pid to end later.
    bus->daemon_ = spawnProcess(
        {{"dbus-daemon", "--session", "--nofork", "--print-address=1"}, {}, -1, pipeFDs[1]});
    // While this copy stays open, the pipe cannot reach its end even if the daemon dies.
    close(pipeFDs[1]);
    const auto lines = readLines(pipeFDs[0], 1, std::chrono::seconds(10));
    close(pipeFDs[0]);
    if (bus->daemon_ < 0 || lines.empty() || lines[0].empty()) {
        error = "dbus-daemon did not start";
        // Dropping bus here runs the destructor, which ends a daemon that started but printed no
        // address.
        return nullptr;
    }
    bus->address_ = lines[0];
    return bus;
}

PrivateSessionBus::~PrivateSessionBus() {
    if (daemon_ > 0) {
        endProcess(daemon_);
    }
}

} // namespace kelvane::test
