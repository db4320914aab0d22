// A session bus of one test process's own: a dbus-daemon started for it and ended with it.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

namespace kelvane::test {

class PrivateBus {
public:
    // Null with `error` set when no daemon could be started.
    static std::unique_ptr<PrivateBus> start(std::string& error);
    static bool available();
    ~PrivateBus();

    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const std::string& address() const { return address_; }

private:
    PrivateBus() = default;
    pid_t daemon_ = -1;
    std::string address_;
};

} // namespace kelvane::test
