// A session bus of one test process's own: a dbus-daemon started for it and ended with it.
#pragma once

#include "test_processes.hpp"

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace kelvane::test {

class PrivateSessionBus {
public:
    // Null with `error` set when no daemon could be started.
    static std::unique_ptr<PrivateSessionBus> start(std::string& error);
    static bool available();
    // What it runs: dbus-daemon.
    static std::vector<Tool> tools();
    ~PrivateSessionBus();

    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    const std::string& address() const { return address_; }

private:
    PrivateSessionBus() = default;
    pid_t daemon_ = -1;
    std::string address_;
};

} // namespace kelvane::test
