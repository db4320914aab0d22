#include "platform/platform_environment.hpp"

#include "agent_platform_services.hpp"
#include "desktop_session.hpp"
#include "linux_platform_services.hpp"
#include "menu/tray_menu.hpp"
#include "settings_file.hpp"

#include "kelvane/agent/agent_window_system.hpp"
#include "kelvane/file_layout_store.hpp"
#include "kelvane/snapshot_store.hpp"
#include "kelvane/x11/x11_window_system.hpp"

#include <QCoreApplication>

#include <cstdlib>

namespace kelvane {

AppEnvironment makePlatformEnvironment() {
    AppEnvironment environment;
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string_view(value != nullptr ? value : "");
    };
    // A Wayland session of KDE Plasma is served by the agent in KWin; an X11 session by X11,
    // trusted where its display serves an EWMH window manager. Anything else is never trusted,
    // and the welcome window says what is missing on that desktop.
    LinuxPlatformServices::Options options;
    options.session =
        desktopSessionKind(variable("XDG_SESSION_TYPE"), variable("XDG_CURRENT_DESKTOP"));
    if (options.session == PlatformKind::kdeWayland) {
        auto agent = std::make_shared<AgentWindowSystem>();
        // The model is never destroyed, so the script leaves KWin when the application quits.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [agent] { agent->shutDown(); });
        environment.services = std::make_shared<AgentPlatformServices>(
            std::make_shared<LinuxPlatformServices>(std::move(options)), agent);
        environment.windowSystem = agent;
    } else {
        environment.services = std::make_shared<LinuxPlatformServices>(std::move(options));
        environment.windowSystem = std::make_shared<X11WindowSystem>();
    }
    // ~/.config/Kelvane/Kelvane.conf
    environment.settings = openSettingsFile();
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
