#include "platform/platform_environment.hpp"

#include "agent_window_access.hpp"
#include "compositor_keeper.hpp"
#include "control/snapshot_name.hpp"
#include "desktop_session.hpp"
#include "gnome_extension_setup.hpp"
#include "linux_platform_services.hpp"
#include "menu/tray_menu.hpp"
#include "settings_file.hpp"
#include "unserved_session.hpp"
#include "x11_window_access.hpp"

#include "kelvane/agent/agent_window_system.hpp"
#include "kelvane/file_layout_store.hpp"
#include "kelvane/file_snapshot_store.hpp"
#include "kelvane/x11/x11_event_watcher.hpp"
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

std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return std::string_view(value != nullptr ? value : "");
}

} // namespace

// A Wayland session of KDE Plasma is served by the agent in KWin, one of GNOME by the agent in
// GNOME Shell once the user has installed its extension; an X11 session by X11, trusted where its
// display serves an EWMH window manager. Any other Wayland session is not served, and the welcome
// window says what is missing on that desktop. Only an X11 session connects to an X server.
AppEnvironment makePlatformEnvironment() {
    AppEnvironment environment;
    LinuxPlatformServices::Options options;
    options.session =
        desktopSessionKind(variable("XDG_SESSION_TYPE"), variable("XDG_CURRENT_DESKTOP"));
    auto services = std::make_shared<LinuxPlatformServices>(options);
    environment.services = services;
    const auto names = [services](const QString& id) {
        return services->installedApplicationName(id);
    };
    switch (options.session) {
    case PlatformKind::kdeWayland:
    case PlatformKind::gnomeWayland: {
        const bool gnome = options.session == PlatformKind::gnomeWayland;
        std::shared_ptr<GnomeExtensionSetup> gnomeSetup;
        if (gnome) {
            gnomeSetup = std::make_shared<GnomeExtensionSetup>();
            reportRefresh(gnomeSetup->refresh());
        }
        AgentWindowSystem::Options agentOptions =
            gnome ? AgentWindowSystem::Options::gnomeShell() : AgentWindowSystem::Options{};
        // Started again by the keeper: the compositor's first word is its return.
        agentOptions.compositorReturned = !variable(compositorReturnedVariable).empty();
        auto agent = std::make_shared<AgentWindowSystem>(agentOptions);
        // The model is never destroyed, so the agent is let go when the application quits (the
        // script leaves KWin; the name the extension looks for is released).
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [agent] { agent->shutDown(); });
        environment.access =
            std::make_shared<AgentWindowAccess>(agent, names, std::move(gnomeSetup));
        environment.windowSystem = agent;
        break;
    }
    case PlatformKind::otherWayland:
        environment.access = std::make_shared<UnservedWindowAccess>();
        environment.windowSystem = std::make_shared<UnservedWindowSystem>();
        break;
    case PlatformKind::x11:
    case PlatformKind::macOS: {
        // One connection for the events, the trust answer and the running applications.
        auto events = std::make_shared<X11EventWatcher>();
        environment.access = std::make_shared<X11WindowAccess>(events, names);
        environment.windowSystem =
            std::make_shared<X11WindowSystem>(X11WindowSystem::Options{}, events);
        break;
    }
    }
    // ~/.config/Kelvane/Kelvane.conf
    environment.settings = openSettingsFile();
    environment.store =
        std::make_shared<FileLayoutStore>(std::filesystem::path(layoutFolder().toStdString()));
    environment.snapshots = std::make_shared<FileSnapshotStore>(
        std::filesystem::path(snapshotFolder().toStdString()), control::isStoredSnapshotName);
    return environment;
}

void keepInstanceAcrossDisplayServerRestarts() {
    const auto session =
        desktopSessionKind(variable("XDG_SESSION_TYPE"), variable("XDG_CURRENT_DESKTOP"));
    const std::string_view platform = variable("QT_QPA_PLATFORM");
    // Only a session whose agent Kelvane serves, drawn on Wayland (not off screen for a test).
    if ((session != PlatformKind::kdeWayland && session != PlatformKind::gnomeWayland) ||
        (!platform.empty() && platform.rfind("wayland", 0) != 0)) {
        return;
    }
    if (const auto socket =
            waylandSocketPath(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"))) {
        keepInstanceAcrossCompositorRestarts(*socket, std::chrono::minutes(2));
    }
}

MenuRendererFactory platformMenuRenderer() {
    return &TrayMenu::make;
}

} // namespace kelvane
