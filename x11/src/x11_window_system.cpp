#include "kelvane/x11/x11_window_system.hpp"

#include "kelvane/x11/x11_event_watcher.hpp"

#include "kelvane/boot_id.hpp"
#include "kelvane/utf8.hpp"

#include "x11_arrangement.hpp"
#include "x11_client_state.hpp"
#include "x11_maximized.hpp"
#include "x11_properties.hpp"
#include "x11_window_system_impl.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>

namespace kelvane {
namespace {

// How often a released maximised window is read again for its new decorations before it is
// moved with the ones it has.
constexpr int maxLooksSinceRelease = 3;

using Clock = std::chrono::steady_clock;
// The owner map of the latest listing stands until the client list changes; this is the
// safety net should a change ever go unannounced.
constexpr auto ownersKeptAtMost = std::chrono::seconds(10);
// The monitors read with a listing answer the displays asked right after it, the owner map
// aside (the save cycle asks again to see whether they changed while the windows were read).
constexpr auto listedDisplaysKeptAtMost = std::chrono::milliseconds(250);

} // namespace

using x11::X11Connection;

X11WindowSystem::X11WindowSystem() : X11WindowSystem(Options{}) {}

X11WindowSystem::X11WindowSystem(Options options) : X11WindowSystem(std::move(options), nullptr) {}

X11WindowSystem::X11WindowSystem(Options options, std::shared_ptr<X11EventWatcher> events)
    : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->events = std::move(events);
    impl_->bootSession = BootSessionFile(impl_->options.bootIDPath);
}

X11WindowSystem::~X11WindowSystem() = default;

std::vector<DisplayInfo> X11WindowSystem::displays() {
    X11Connection* c = impl_->begin(true);
    if (c == nullptr) {
        return {};
    }
    // Still there unless a RandR event since said that they changed.
    auto listed = std::exchange(impl_->listedDisplays, std::nullopt);
    if (listed && Clock::now() - listed->at <= listedDisplaysKeptAtMost) {
        return std::move(listed->value);
    }
    auto displays = x11::readDisplays(*c, impl_->monitors);
    if (!displays) {
        impl_->connection.reset();
        return {};
    }
    return std::move(*displays);
}

std::vector<LiveWindow> X11WindowSystem::windows() {
    impl_->listed.clear();
    impl_->desktops.reset();
    X11Connection* c = impl_->begin();
    if (c == nullptr) {
        return {};
    }
    // Known before the batch, so that asking does not split it.
    c->hasRandR15();
    std::optional<x11::MonitorsRequest> monitors;
    std::optional<x11::StackingRequest> stackingRequest;
    x11::RootState root;
    auto clients = x11::readClients(
        *c,
        [&](const std::vector<xcb_window_t>& all) {
            monitors = x11::sendMonitorsRequest(*c);
            stackingRequest = x11::sendStackingRequest(*c, all);
        },
        &root);
    if (!clients) {
        impl_->connection.reset();
        return {};
    }
    impl_->desktops = x11::desktopSetOf(root);
    // The monitors were read after every window, so they show whether the displays changed
    // while the windows were read.
    std::vector<Rect> monitorFrames;
    if (auto displays = x11::finishDisplays(*c, monitors, impl_->monitors)) {
        for (const DisplayInfo& display : *displays) {
            monitorFrames.push_back(display.frame);
        }
        impl_->listedDisplays =
            Impl::Stamped<std::vector<DisplayInfo>>{std::move(*displays), Clock::now()};
    }
    const auto stacking = stackingRequest ? x11::finishStacking(*c, *stackingRequest)
                                          : std::unordered_map<xcb_window_t, StackingPlace>();
    // The owner map costs nothing more now, and the restore and save cycles ask for it next.
    OwnerMap owners = impl_->ownersOf(*clients);
    std::vector<LiveWindow> windows;
    for (x11::ClientWindow& client : *clients) {
        const ProcessID pid = owners.at(client.window);
        if (!client.ordinary || !client.shown || client.bundleID.empty() || pid == impl_->ownPID ||
            client.frame.size.width <= 0 || client.frame.size.height <= 0) {
            continue;
        }
        // Where the state and the frame disagree, the frame is what the user sees.
        client.maximized = x11::maximizedByGeometry(client.maximized, client.frame, monitorFrames,
                                                    client.workArea);
        LiveWindow window;
        window.id = static_cast<std::int64_t>(windows.size()) + 1;
        window.bundleID = std::move(client.bundleID);
        window.pid = pid;
        window.windowNumber = client.window;
        window.title = std::move(client.title);
        window.frame = client.frame;
        window.maximized = client.maximized;
        window.desktop = client.desktop;
        if (const auto place = stacking.find(client.window); place != stacking.end()) {
            window.stacking = place->second;
        }
        windows.push_back(std::move(window));
        impl_->listed.push_back(
            {client.window, client.extents, client.frame, client.maximized, client.fixedSize});
    }
    impl_->owners = Impl::Stamped<OwnerMap>{std::move(owners), Clock::now()};
    return windows;
}

void X11WindowSystem::move(std::int64_t windowID, const Rect& frame) {
    impl_->place(windowID, frame, std::nullopt);
}

void X11WindowSystem::moveMaximized(std::int64_t windowID, const Rect& frame, Maximized maximized) {
    impl_->place(windowID, frame, maximized);
}

namespace {

// The protocol's ranges: positions are 16-bit signed, sizes 16-bit unsigned (and never 0).
std::int32_t position(double v) {
    return static_cast<std::int32_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
}
std::int32_t extent(double v) {
    return static_cast<std::int32_t>(std::lround(std::clamp(v, 1.0, 65535.0)));
}

} // namespace

void X11WindowSystem::Impl::place(std::int64_t windowID, const Rect& frame,
                                  std::optional<Maximized> wanted) {
    if (windowID < 1 || windowID > static_cast<std::int64_t>(listed.size())) {
        cost = {};
        return;
    }
    X11Connection* c = begin();
    if (c == nullptr || windowID > static_cast<std::int64_t>(listed.size())) {
        return;
    }
    const Listed target = listed[static_cast<std::size_t>(windowID - 1)];
    const std::int32_t x = position(frame.origin.x);
    const std::int32_t y = position(frame.origin.y);
    const std::int32_t outerWidth = extent(frame.size.width);
    const std::int32_t outerHeight = extent(frame.size.height);
    auto& ewmh = c->ewmh();
    x11::FrameExtents e = target.extents;
    if (target.maximized) {
        // Window managers hold a maximised window in place, so it would never come back. Where
        // it already is, it stays as it is; anywhere else, or to be maximised another way, it
        // is released first, and the decorations it then has decide its size.
        if (Rect(x, y, outerWidth, outerHeight) == target.frame &&
            (!wanted || wanted == target.maximized)) {
            return;
        }
        c->sent(xcb_ewmh_request_change_wm_state(
            &ewmh, c->screenNumber(), target.window, XCB_EWMH_WM_STATE_REMOVE,
            ewmh._NET_WM_STATE_MAXIMIZED_VERT, ewmh._NET_WM_STATE_MAXIMIZED_HORZ,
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
    const std::int32_t width = std::max(1, outerWidth - e.left - e.right - 2 * e.border);
    const std::int32_t height = std::max(1, outerHeight - e.top - e.bottom - 2 * e.border);
    // A client that cannot be resized is sent its size only when that changes: some window
    // managers drop the whole request of such a client when it names a size, even its own.
    // Every other client is sent it, as others make up a size of their own from a request
    // without one. A window just released from being maximised has a size of its own again.
    const x11::FrameExtents& was = target.extents;
    const std::int32_t wasWidth =
        extent(target.frame.size.width) - was.left - was.right - 2 * was.border;
    const std::int32_t wasHeight =
        extent(target.frame.size.height) - was.top - was.bottom - 2 * was.border;
    const bool sameSize = !target.maximized && width == wasWidth && height == wasHeight;
    std::uint32_t flags = XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y;
    if (!target.fixedSize || !sameSize) {
        flags |= XCB_EWMH_MOVERESIZE_WINDOW_WIDTH | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT;
    }
    c->sent(xcb_ewmh_request_moveresize_window(
        &ewmh, c->screenNumber(), target.window, XCB_GRAVITY_NORTH_WEST,
        XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
        static_cast<xcb_ewmh_moveresize_window_opt_flags_t>(flags), static_cast<std::uint32_t>(x),
        static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(width),
        static_cast<std::uint32_t>(height)));
    if (wanted) {
        // Maximised on the display it now is on: the window manager handles the requests in
        // order, so the move lands first.
        const bool vertically = wanted != Maximized::horizontally;
        const bool horizontally = wanted != Maximized::vertically;
        c->sent(xcb_ewmh_request_change_wm_state(
            &ewmh, c->screenNumber(), target.window, XCB_EWMH_WM_STATE_ADD,
            vertically ? ewmh._NET_WM_STATE_MAXIMIZED_VERT : ewmh._NET_WM_STATE_MAXIMIZED_HORZ,
            vertically && horizontally ? ewmh._NET_WM_STATE_MAXIMIZED_HORZ
                                       : xcb_atom_t{XCB_ATOM_NONE},
            XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER));
    }
    c->flush();
    if (c->broken()) {
        connection.reset();
    }
}

OwnerMap X11WindowSystem::windowOwners() {
    X11Connection* c = impl_->begin(true);
    if (c == nullptr) {
        return {};
    }
    if (impl_->owners && Clock::now() - impl_->owners->at <= ownersKeptAtMost) {
        return impl_->owners->value;
    }
    const auto clients = x11::readClientOwners(*c);
    if (!clients) {
        impl_->connection.reset();
        return {};
    }
    OwnerMap owners = impl_->ownersOf(*clients);
    impl_->owners = Impl::Stamped<OwnerMap>{owners, Clock::now()};
    return owners;
}

std::string X11WindowSystem::bootSession() {
    impl_->cost = {};
    return impl_->bootSession.read();
}

int X11WindowSystem::eventDescriptor() {
    if (!impl_->events) {
        impl_->events = std::make_shared<X11EventWatcher>(impl_->options.displayName);
    }
    return impl_->events->eventDescriptor();
}

void X11WindowSystem::dispatchEvents(WindowSystemObserver& observer) {
    if (!impl_->events) {
        return;
    }
    if (const WindowSystemChanges changes = impl_->events->readEvents(); changes.any()) {
        observer.windowSystemChanged(changes);
    }
}

bool X11WindowSystem::isConnected() const {
    return impl_->connection && !impl_->connection->broken();
}

X11WindowSystem::Cost X11WindowSystem::lastCost() const {
    return impl_->cost;
}

bool X11WindowSystem::isTrusted(const std::string& displayName) {
    Cost cost;
    const auto c = X11Connection::open(displayName, cost);
    if (!c) {
        return false;
    }
    const auto check = x11::readWindowManagerCheck(*c, false);
    return check && check->running;
}

} // namespace kelvane
