// The asking end of the control channel: one request to the running instance and its reply.
// Blocking, with deadlines; needs no event loop and nothing of the graphical application.
#pragma once

#include "control/control_protocol.hpp"

#include <QString>

#include <chrono>
#include <optional>

namespace kelvane::control {

struct Delivery {
    enum class Result { answered, notRunning, noReply };
    Result result = Result::notRunning;
    std::optional<Reply> reply; // when answered
};

// `replyTimeout` bounds the wait for the instance's answer once the request is sent, and for each
// next piece of a long answer.
Delivery sendRequest(const QString& socketPath, const Request& request,
                     std::chrono::milliseconds replyTimeout = std::chrono::seconds(15));

} // namespace kelvane::control
