#include "kelvane/x11/x11_window_system.hpp"

#include "kelvane/utf8.hpp"

#include "x11_connection.hpp"
#include "x11_properties.hpp"
#include "x11_queries.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>
#include <thread>

namespace kelvane {
namespace {

// How often a released maximised window is read again for its new decorations before it is
// moved with the ones it has.
constexpr int maxLooksSinceRelease = 3;

} // namespace

using x11::X11Connection;

struct X11WindowSystem::Impl {
    struct Listed {
        xcb_window_t window;
        x11::FrameExtents extents;
        Rect frame;
        bool maximized;
    };

    Options options;
    ProcessID ownPID = static_cast<ProcessID>(getpid());
    std::unique_ptr<X11Connection> connection;
    Cost cost;
    std::vector<Listed> listed; // the latest windows() result, by id - 1
    std::optional<std::string> bootSession;

    // The connection for a new call, opened again when the last one was lost.
    X11Connection* begin() {
        cost = {};
        if (connection && connection->broken()) {
            connection.reset();
        }
        if (!connection) {
            // Window ids of a server that went away may name other windows on the next one.
            listed.clear();
            connection = X11Connection::open(options.displayName, cost);
        }
        if (connection) {
            connection->beginCall(cost);
        }
        return connection.get();
    }
};

X11WindowSystem::X11WindowSystem() : X11WindowSystem(Options{}) {}

X11WindowSystem::X11WindowSystem(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

X11WindowSystem::~X11WindowSystem() = default;

std::vector<DisplayInfo> X11WindowSystem::displays() {
    X11Connection* c = impl_->begin();
    if (c == nullptr) {
        return {};
    }
    auto displays = x11::readDisplays(*c);
    if (!displays) {
        impl_->connection.reset();
        return {};
    }
    return std::move(*displays);
}

std::vector<LiveWindow> X11WindowSystem::windows() {
    impl_->listed.clear();
    X11Connection* c = impl_->begin();
    if (c == nullptr) {
        return {};
    }
    auto clients = x11::readClients(*c);
    if (!clients) {
        impl_->connection.reset();
        return {};
    }
    std::vector<LiveWindow> windows;
    for (x11::ClientWindow& client : *clients) {
        if (!client.ordinary || !client.onCurrentDesktop || client.bundleID.empty() ||
            client.pid == impl_->ownPID || client.frame.size.width <= 0 ||
            client.frame.size.height <= 0) {
            continue;
        }
        LiveWindow window;
        window.id = static_cast<std::int64_t>(windows.size()) + 1;
        window.bundleID = std::move(client.bundleID);
        window.pid = client.pid.value_or(0);
        window.windowNumber = client.window;
        window.title = std::move(client.title);
        window.frame = client.frame;
        windows.push_back(std::move(window));
        impl_->listed.push_back({client.window, client.extents, client.frame, client.maximized});
    }
    return windows;
}

void X11WindowSystem::move(std::int64_t windowID, const Rect& frame) {
    if (windowID < 1 || windowID > static_cast<std::int64_t>(impl_->listed.size())) {
        impl_->cost = {};
        return;
    }
    X11Connection* c = impl_->begin();
    if (c == nullptr || windowID > static_cast<std::int64_t>(impl_->listed.size())) {
        return;
    }
    const Impl::Listed target = impl_->listed[static_cast<std::size_t>(windowID - 1)];
    const auto whole = [](double v) { return static_cast<std::int32_t>(std::lround(v)); };
    const std::int32_t x = whole(frame.origin.x);
    const std::int32_t y = whole(frame.origin.y);
    x11::FrameExtents e = target.extents;
    if (target.maximized) {
        // Window managers hold a maximised window in place, so it would never come back. Where
        // it already is, it stays maximised; anywhere else it is released first, and the
        // decorations it then has decide its size.
        if (Rect(x, y, whole(frame.size.width), whole(frame.size.height)) == target.frame) {
            return;
        }
        c->sent(xcb_ewmh_request_change_wm_state(
            &c->ewmh(), c->screenNumber(), target.window, XCB_EWMH_WM_STATE_REMOVE,
            c->ewmh()._NET_WM_STATE_MAXIMIZED_VERT, c->ewmh()._NET_WM_STATE_MAXIMIZED_HORZ,
            XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER));
        c->flush();
        // The state clears before the decorations are redrawn: wait for both, a moment at most.
        // Window managers that keep the same decorations give no sign beyond the state, so a
        // few looks after the release are enough.
        int looksSinceRelease = 0;
        for (int attempt = 0; attempt < 50; ++attempt) {
            const auto state = x11::readFrameState(*c, target.window);
            if (!state) {
                return; // gone
            }
            e = state->extents;
            if (!state->maximized &&
                (!(e == target.extents) || ++looksSinceRelease > maxLooksSinceRelease)) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // North-west gravity makes the position that of the frame's outer top-left corner, which is
    // what the listing reports; the size asked for is the client's, so the decorations come off.
    // (Static gravity would place the client itself, but window managers offset it by the border
    // the client had before they took it away.)
    const std::int32_t width =
        std::max(1, whole(frame.size.width) - e.left - e.right - 2 * e.border);
    const std::int32_t height =
        std::max(1, whole(frame.size.height) - e.top - e.bottom - 2 * e.border);
    const auto flags = static_cast<xcb_ewmh_moveresize_window_opt_flags_t>(
        XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y |
        XCB_EWMH_MOVERESIZE_WINDOW_WIDTH | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT);
    c->sent(xcb_ewmh_request_moveresize_window(
        &c->ewmh(), c->screenNumber(), target.window, XCB_GRAVITY_NORTH_WEST,
        XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, flags, static_cast<std::uint32_t>(x),
        static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(width),
        static_cast<std::uint32_t>(height)));
    c->flush();
    if (c->broken()) {
        impl_->connection.reset();
    }
}

OwnerMap X11WindowSystem::windowOwners() {
    X11Connection* c = impl_->begin();
    if (c == nullptr) {
        return {};
    }
    const auto clients = x11::readClientOwners(*c);
    if (!clients) {
        impl_->connection.reset();
        return {};
    }
    OwnerMap owners;
    for (const x11::ClientWindow& client : *clients) {
        if (client.pid) {
            owners[client.window] = *client.pid;
        }
    }
    return owners;
}

std::string X11WindowSystem::bootSession() {
    impl_->cost = {};
    // The boot id cannot change while the process runs; only a read that failed is tried again.
    if (impl_->bootSession) {
        return *impl_->bootSession;
    }
    std::ifstream file(impl_->options.bootIDPath, std::ios::binary);
    std::string text;
    if (file) {
        char buffer[256];
        file.read(buffer, sizeof buffer);
        text.assign(buffer, static_cast<std::size_t>(file.gcount()));
    }
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                             text.back() == '\t')) {
        text.pop_back();
    }
    if (text.empty()) {
        return unknownBootSession;
    }
    impl_->bootSession = sanitizedUTF8(text);
    return *impl_->bootSession;
}

bool X11WindowSystem::isConnected() const {
    return impl_->connection && !impl_->connection->broken();
}

X11WindowSystem::Cost X11WindowSystem::lastCost() const {
    return impl_->cost;
}

bool X11WindowSystem::isTrusted(const std::string& displayName) {
    // Asked every couple of seconds, so a bare connection and the one atom it needs, not the
    // full set a listing interns.
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> c(
        xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), &screenNumber),
        &xcb_disconnect);
    if (xcb_connection_has_error(c.get()) != 0) {
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return false;
    }
    constexpr std::string_view name = "_NET_SUPPORTING_WM_CHECK";
    const x11::Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        c.get(), xcb_intern_atom(c.get(), 1, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return false;
    }
    // A window manager names a child window of its own, which names itself again; a stale
    // property left by a window manager that has gone names a window that no longer says so.
    const auto check = [&](xcb_window_t window) -> std::optional<xcb_window_t> {
        x11::Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            c.get(), xcb_get_property(c.get(), 0, window, atom->atom, XCB_ATOM_WINDOW, 0, 1),
            nullptr));
        const auto value = x11::firstCardinal(reply.get(), XCB_ATOM_WINDOW);
        if (!value || *value == XCB_WINDOW_NONE) {
            return std::nullopt;
        }
        return *value;
    };
    const auto child = check(screens.data->root);
    return child && check(*child) == child;
}

} // namespace kelvane
