// The application's start: once launching has finished, it opens the welcome window unless
// access is granted and the user has finished onboarding.
#pragma once

#include <QTimer>

#include <chrono>

namespace kelvane {

class AppModel;
class WelcomeWindow;

class AppDelegate {
public:
    // Where the compositor's agent grants access, it answers a moment after the start; an
    // onboarded user is shown the window only when it has not answered within `agentGrace`.
    AppDelegate(AppModel& model, WelcomeWindow& welcome,
                std::chrono::milliseconds agentGrace = std::chrono::seconds(5))
        : model_(model), welcome_(welcome), agentGrace_(agentGrace) {}

    void applicationDidFinishLaunching();

private:
    AppModel& model_;
    WelcomeWindow& welcome_;
    std::chrono::milliseconds agentGrace_;
    QTimer grace_;
};

} // namespace kelvane
