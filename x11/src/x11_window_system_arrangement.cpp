// The X11 window system's part in bringing back an arrangement: sending clients to desktops,
// restacking the listed windows, and the desktops the latest listing read.
#include "x11_arrangement.hpp"
#include "x11_window_system_state.hpp"

namespace kelvane {

using x11::X11Connection;

void X11WindowSystem::moveToDesktop(WindowNumber window, DesktopIndex desktop) {
    // Only a client the window manager lists: the request names any window on the server.
    if (!windowOwners().contains(window)) {
        return;
    }
    X11Connection* c = impl_->begin(true);
    if (c == nullptr) {
        return;
    }
    x11::sendToDesktop(*c, window, desktop);
    // What was listed is not what the window manager makes of this.
    impl_->listing.reset();
    if (c->broken()) {
        impl_->connection.reset();
    }
}

void X11WindowSystem::restack(const std::vector<std::int64_t>& lowestFirst) {
    std::vector<xcb_window_t> windows;
    for (const std::int64_t id : lowestFirst) {
        if (id >= 1 && id <= static_cast<std::int64_t>(impl_->listed.size())) {
            windows.push_back(impl_->listed[static_cast<std::size_t>(id - 1)].window);
        }
    }
    X11Connection* c = windows.empty() ? nullptr : impl_->begin();
    if (c == nullptr) {
        impl_->cost = {};
        return;
    }
    x11::raiseInOrder(*c, windows);
    impl_->listing.reset();
    if (c->broken()) {
        impl_->connection.reset();
    }
}

std::optional<DesktopSet> X11WindowSystem::desktopSet() {
    return impl_->desktops;
}

} // namespace kelvane
