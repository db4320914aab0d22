#include "platform/platform_environment.hpp"

#include "agent_platform_services.hpp"
#include "desktop_session.hpp"
#include "gnome_extension_setup.hpp"
#include "linux_platform_services.hpp"
#include "menu/tray_menu.hpp"
#include "settings_file.hpp"

#include "kelvane/agent/agent_window_system.hpp"
#include "kelvane/file_layout_store.hpp"
#include "kelvane/file_snapshot_store.hpp"
#include "kelvane/x11/x11_window_system.hpp"

#include <QCoreApplication>

#include <cstdlib>

namespace kelvane {
namespace {

// At start, before any window: a failure goes where the user's session keeps its messages.
void reportRefresh(const GnomeExtensionSetup::Refresh& refresh) {
    if (refresh.result == GnomeExtensionSetup::Refresh::Result::failed) {
        qWarning("Kelvane's GNOME Shell extension could not be brought up to date: %s",
                 refresh.detail.c_str());
    }
}

} // namespace

AppEnvironment makePlatformEnvironment() {
    AppEnvironment environment;
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string_view(value != nullptr ? value : "");
    };
    // A Wayland session of KDE Plasma is served by the agent in KWin, one of GNOME by the agent in
    // GNOME Shell once the user has installed its extension; an X11 session by X11,
    // trusted where its display serves an EWMH window manager. Anything else is never trusted,
    // and the welcome window says what is missing on that desktop.
    LinuxPlatformServices::Options options;
    options.session =
        desktopSessionKind(variable("XDG_SESSION_TYPE"), variable("XDG_CURRENT_DESKTOP"));
    if (options.session == PlatformKind::kdeWayland ||
        options.session == PlatformKind::gnomeWayland) {
        const bool gnome = options.session == PlatformKind::gnomeWayland;
        std::shared_ptr<GnomeExtensionSetup> gnomeSetup;
        if (gnome) {
            gnomeSetup = std::make_shared<GnomeExtensionSetup>();
            reportRefresh(gnomeSetup->refresh());
        }
        auto agent = std::make_shared<AgentWindowSystem>(
            gnome ? AgentWindowSystem::Options::gnomeShell() : AgentWindowSystem::Options{});
        // The model is never destroyed, so the agent is let go when the application quits (the
        // script leaves KWin; the name the extension looks for is released).
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [agent] { agent->shutDown(); });
        environment.services = std::make_shared<AgentPlatformServices>(
            std::make_shared<LinuxPlatformServices>(std::move(options)), agent,
            std::move(gnomeSetup));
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
