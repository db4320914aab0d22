/*
 * Ties the welcome window, the launch delegate and the menu-bar extra to one shared model, and
 * sets the process-wide Qt settings.
 */
#include "launch/kelvane_app.hpp"

#include "launch/app_identity.hpp"
#include "model/app_model.hpp"
#include "platform/platform_environment.hpp"
#include "texts/translation.hpp"

#include <QApplication>
#include <QLocale>
#include <QTimer>

namespace kelvane {

// Members are built in declaration order. The delegate keeps a reference to the welcome window, so
// the window must be declared before it and outlives it.
KelvaneApp::KelvaneApp(AppModel& model)
    : model_(model), welcome_(model), delegate_(model, welcome_),
      menuBarExtra_(
          model, [this] { welcome_.showWelcome(); }, platformMenuRenderer()) {}

void KelvaneApp::launch() {
    menuBarExtra_.show();
    // Launching has finished once the event loop runs.
    QTimer::singleShot(0, [this] { delegate_.applicationDidFinishLaunching(); });
}

void configureApplication() {
    // These names decide where a default-constructed QSettings stores its values, so they are set
    // before one is used.
    QCoreApplication::setApplicationName(QString::fromLatin1(identity::applicationName));
    QCoreApplication::setOrganizationName(QString::fromLatin1(identity::applicationName));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(identity::organizationDomain));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(identity::bundleID));
    // A menu-bar application keeps running with no window open.
    QApplication::setQuitOnLastWindowClosed(false);

    installTranslations(QLocale());
}

} // namespace kelvane
