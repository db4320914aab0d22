// The window system of Kelvane on a Wayland desktop, where only code inside the compositor may
// list and move other applications' windows: a small agent inside the compositor (on KDE Plasma a
// KWin script Kelvane loads, on GNOME a Shell extension the user installs) pushes its outputs,
// windows and events to Kelvane over the session bus, and applies the moves Kelvane hands it.
// Listings answer from the last push, at once.
#pragma once

#include "kelvane/window_system.hpp"

#include <QString>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kelvane {

class AgentWindowSystem final : public WindowSystem {
public:
    struct Options {
        enum class Agent {
            kwinScript,          // loaded into KWin at start and unloaded at the end
            gnomeShellExtension, // installed for the user; it looks Kelvane up by `ownedName`
        };
        // The options for GNOME Shell's extension, on the session bus.
        static Options gnomeShell();

        QString busAddress; // empty: the session bus
        // Only the connection that owns this name may push; it is the compositor's own.
        QString compositorService = QStringLiteral("org.kde.KWin");
        Agent agent = Agent::kwinScript;
        // The well-known name Kelvane owns for an agent that looks it up; empty: none.
        QString ownedName;
        std::string bootIDPath = "/proc/sys/kernel/random/boot_id";
        std::filesystem::path drmFolder = "/sys/class/drm"; // connectors' EDID
        // How long the agent's standing request for commands is held before an empty answer.
        std::chrono::milliseconds commandsHold = std::chrono::seconds(20);
        // How often the compositor is asked whether it still runs the agent; a KWin script
        // unloaded behind Kelvane's back is loaded again, and a GNOME Shell extension switched
        // off leaves Kelvane without an agent until it pushes again.
        std::chrono::milliseconds agentCheck = std::chrono::seconds(10);
        // This process starts after its compositor went away: the agent's first push counts as
        // the compositor's return, a display change, as it does for one that stays running.
        bool compositorReturned = false;
    };

    // Connects to the bus on a thread of its own and loads the agent. Nothing here blocks on
    // the compositor: without an agent every listing is empty.
    AgentWindowSystem();
    explicit AgentWindowSystem(Options options);
    // Unloads the agent (waiting a second at most) and closes the connection.
    ~AgentWindowSystem() override;
    // The same, ahead of the end, for a process that never destroys its window system; every
    // listing is empty afterwards.
    void shutDown();

    AgentWindowSystem(const AgentWindowSystem&) = delete;
    AgentWindowSystem& operator=(const AgentWindowSystem&) = delete;

    // The compositor's outputs; uuid from EDID (the agent's, else the connector's), else from
    // the manufacturer, model and serial, else from the connector name.
    std::vector<DisplayInfo> displays() override;

    // The normal windows of other processes on the current desktop, neither minimised, full
    // screen nor kept off the task bar, with an application id; frames include decorations.
    std::vector<LiveWindow> windows() override;

    // Hands the move to the agent; a maximised window is released first, as window managers
    // do for a plain move.
    void move(std::int64_t windowID, const Rect& frame) override;
    // The same, and maximised that way on the output the frame is then on.
    void moveMaximized(std::int64_t windowID, const Rect& frame, Maximized maximized) override;
    // Hands the agent a window to send to a desktop (KWin's desktops, GNOME's workspaces), any
    // window the compositor knows; an agent that knows no desktops leaves it where it is.
    void moveToDesktop(WindowNumber window, DesktopIndex desktop) override;
    // Hands the agent the listed windows to stack in this order, the lowest first.
    void restack(const std::vector<std::int64_t>& lowestFirst) override;

    // Every window the compositor knows, on every desktop, minimised ones included.
    OwnerMap windowOwners() override;

    // The kernel's boot id, or "unknown".
    std::string bootSession() override;

    // The applications that show windows now, from any thread: the id the listing gives as
    // bundle identifier, the process, and whether any of its windows is an ordinary one.
    struct Application {
        std::string applicationID;
        ProcessID pid = 0;
        bool normal = false;
        friend bool operator==(const Application&, const Application&) = default;
    };
    std::vector<Application> applications() const;

    // Whether an agent has pushed its state and its compositor is still on the bus.
    bool isAgentConnected() const;
    // Waits until an agent is connected; false after the timeout.
    bool waitForAgent(std::chrono::milliseconds timeout) const;

    // The events of the agent's accepted pushes, which arrive on the agent's thread, and the
    // agent's going (its compositor left, or it was unloaded or switched off).
    int eventDescriptor() override;
    void dispatchEvents(WindowSystemObserver& observer) override;

    // This side's unique name on the bus, the only one the agent talks to.
    QString busName() const;

    // Pushes refused since start, and the reason of the latest one.
    std::uint64_t refusedPushes() const;
    std::string lastRefusal() const;

private:
    void queueMove(std::int64_t windowID, const Rect& frame, std::optional<Maximized> maximized);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace kelvane
