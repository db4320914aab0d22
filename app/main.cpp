// Kelvane's entry point: the application lives in its menu-bar icon until the user quits.
#include "model/app_model.hpp"
#include "launch/kelvane_app.hpp"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    kelvane::configureApplication();
    auto* app = new kelvane::KelvaneApp(kelvane::AppModel::shared());
    app->launch();
    const int code = QApplication::exec();
    // Quitting ends the process at once: the model, its engine queue and its timers are never
    // torn down, and the settings are already on disk.
    std::fflush(nullptr);
    std::_Exit(code);
}
