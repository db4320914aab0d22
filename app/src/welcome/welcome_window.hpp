// The one welcome window of the process: created on first show, kept when closed and reused,
// so the view keeps what the user chose in it.
#pragma once

#include <QDialog>

#include <memory>

namespace kelvane {

class AppModel;
class WelcomeView;

class WelcomeWindow {
public:
    explicit WelcomeWindow(AppModel& model);
    ~WelcomeWindow();

    // Creates the window if needed, centres it on first show, brings it to the front.
    void showWelcome();
    // Closes the window when it exists; it stays available for the next show.
    void close();

    // Absent until first shown.
    QDialog* window() const { return window_.get(); }
    WelcomeView* view() const { return view_; }

private:
    AppModel& model_;
    std::unique_ptr<QDialog> window_;
    WelcomeView* view_ = nullptr;
};

// Whether the welcome window opens at launch: unless access is granted and the user has
// finished onboarding.
bool showsWelcomeAtLaunch(bool isTrusted, bool onboarded);

} // namespace kelvane
