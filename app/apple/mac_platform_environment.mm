#include "platform/platform_environment.hpp"

#include "control/snapshot_name.hpp"
#include "launch/app_identity.hpp"
#include "mac_platform_services.hpp"
#include "mac_window_access.hpp"
#include "status_item_menu.hpp"

#include "kelvane/file_layout_store.hpp"
#include "kelvane/file_snapshot_store.hpp"
#include "kelvane/mac/apple_mac_platform.hpp"
#include "kelvane/mac/ax_window_system.hpp"

#import <Foundation/Foundation.h>

#include <QSettings>

namespace kelvane {

AppEnvironment makePlatformEnvironment() {
    AppEnvironment environment;
    environment.services = std::make_shared<MacPlatformServices>();
    environment.access = std::make_shared<MacWindowAccess>();
    // The organisation domain reversed plus the name: the bundle identifier's user defaults.
    environment.settings = std::make_shared<QSettings>(
        QSettings::NativeFormat, QSettings::UserScope, QLatin1String(identity::organizationDomain),
        QLatin1String(identity::applicationName));
    // Only the application's own domain answers: no organisation-wide or global default may
    // stand in for a setting the user never made.
    environment.settings->setFallbacksEnabled(false);
    environment.windowSystem = std::make_shared<AXWindowSystem>(appleMacPlatform());
    environment.store =
        std::make_shared<FileLayoutStore>(std::filesystem::path(layoutFolder().toStdString()));
    environment.snapshots = std::make_shared<FileSnapshotStore>(
        std::filesystem::path(snapshotFolder().toStdString()), control::isStoredSnapshotName);
    return environment;
}

// The window server does not go away under a running application.
void keepInstanceAcrossDisplayServerRestarts() {}

MenuRendererFactory platformMenuRenderer() {
    return &StatusItemMenu::make;
}

} // namespace kelvane
