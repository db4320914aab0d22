// Window access in an X11 session: trusted where the display serves an EWMH window manager, and
// the running applications behind the window manager's client list, both asked on the event
// watcher's connection that the window system reads its events from.
#pragma once

#include "platform/window_access.hpp"

#include "kelvane/x11/x11_event_watcher.hpp"

#include <functional>
#include <memory>

namespace kelvane {

class X11WindowAccess final : public WindowAccess {
public:
    // An installed application's name by its id, from the desktop entries.
    using Names = std::function<std::optional<QString>(const QString& applicationID)>;

    X11WindowAccess(std::shared_ptr<X11EventWatcher> watcher, Names names);

    std::vector<RunningApplication> runningApplications() override;
    // From the connection that watches the display, which reconnects to a server that came
    // back; the answer is kept until the window manager's check window changes.
    bool isTrusted() override;
    // X11 has no permission to ask for: the welcome window tells the user what a session
    // needs, and the model checks again right after.
    std::optional<AccessSetupOutcome> requestAccessibility() override;

private:
    std::shared_ptr<X11EventWatcher> watcher_;
    Names names_;
};

} // namespace kelvane
