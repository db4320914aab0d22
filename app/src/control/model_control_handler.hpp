// The running instance's answers to the control channel: each command does what its menu item
// does, through the model and its engine queue, and the reply carries the resulting status line.
#pragma once

#include "control/control_handler.hpp"

#include <functional>

namespace kelvane {
class AppModel;
}

namespace kelvane::control {

class ModelControlHandler : public ControlHandler {
public:
    ModelControlHandler(AppModel& model, std::function<void()> showWelcome)
        : model_(model), showWelcome_(std::move(showWelcome)) {}

    void handle(const Request& request, Answer answer) override;

private:
    void handleSnapshot(const Request& request, const Answer& answer);

    AppModel& model_;
    std::function<void()> showWelcome_;
};

} // namespace kelvane::control
