// What the instance does with a request that passed every check: the one seam between the
// control channel and the rest of the application.
#pragma once

#include "control/control_protocol.hpp"

#include <functional>

namespace kelvane::control {

class ControlHandler {
public:
    using Answer = std::function<void(const Reply&)>;

    virtual ~ControlHandler() = default;
    // Called on the main thread; `answer` is called exactly once, on the main thread, at once
    // or when the work is done.
    virtual void handle(const Request& request, Answer answer) = 0;
};

} // namespace kelvane::control
