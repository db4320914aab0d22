// The application's start: once launching has finished, it opens the welcome window unless
// access is granted and the user has finished onboarding.
#pragma once

namespace kelvane {

class AppModel;
class WelcomeWindow;

class AppDelegate {
public:
    AppDelegate(AppModel& model, WelcomeWindow& welcome) : model_(model), welcome_(welcome) {}

    void applicationDidFinishLaunching();

private:
    AppModel& model_;
    WelcomeWindow& welcome_;
};

} // namespace kelvane
