// The application entry: the delegate, the shared model and the menu-bar extra, created in that
// order by the program's entry point.
#pragma once

#include "launch/app_delegate.hpp"
#include "menu/menu_bar_extra.hpp"
#include "welcome/welcome_window.hpp"

namespace kelvane {

class AppModel;

class KelvaneApp {
public:
    explicit KelvaneApp(AppModel& model);

    // Shows the menu-bar icon and schedules the delegate's end of launching.
    void launch();

    AppModel& model() { return model_; }
    WelcomeWindow& welcome() { return welcome_; }
    MenuBarExtra& menuBarExtra() { return menuBarExtra_; }

private:
    AppModel& model_;
    WelcomeWindow welcome_;
    AppDelegate delegate_;
    MenuBarExtra menuBarExtra_;
};

// Names the application, loads the translation for the locale when one ships and keeps
// the process running without windows. Call right after creating the QApplication.
void configureApplication();

} // namespace kelvane
