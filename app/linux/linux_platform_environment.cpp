#include "platform/platform_environment.hpp"

#include "linux_platform_services.hpp"
#include "menu/tray_menu.hpp"
#include "settings_file.hpp"

#include "kelvane/file_layout_store.hpp"
#include "kelvane/snapshot_store.hpp"
#include "kelvane/x11/x11_window_system.hpp"

namespace kelvane {

AppEnvironment makePlatformEnvironment() {
    AppEnvironment environment;
    environment.services = std::make_shared<LinuxPlatformServices>();
    // ~/.config/Kelvane/Kelvane.conf
    environment.settings = openSettingsFile();
    environment.windowSystem = std::make_shared<X11WindowSystem>();
    environment.store =
        std::make_shared<FileLayoutStore>(std::filesystem::path(layoutFolder().toStdString()));
    environment.snapshots =
        std::make_shared<FileSnapshotStore>(std::filesystem::path(snapshotFolder().toStdString()));
    return environment;
}

MenuRendererFactory platformMenuRenderer() {
    return &TrayMenu::make;
}

} // namespace kelvane
