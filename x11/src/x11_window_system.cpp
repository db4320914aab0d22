#include "kelvane/x11/x11_window_system.hpp"

#include "kelvane/x11/x11_event_watcher.hpp"

#include "x11_arrangement.hpp"
#include "x11_client_state.hpp"
#include "x11_maximized.hpp"
#include "x11_window_system_state.hpp"

#include <chrono>
#include <unordered_map>
#include <utility>

namespace kelvane {
namespace {

using Clock = std::chrono::steady_clock;
// The owner map stands until an event says the client list changed; this is the safety net
// should a change ever go unannounced. Slow, like the listing's (see the options), as a listing
// costs a dozen requests a window.
constexpr auto ownersKeptAtMost = std::chrono::minutes(10);
// The monitors read with a listing answer the displays asked right after it, the owner map
// aside (the save cycle asks again to see whether they changed while the windows were read).
constexpr auto listedDisplaysKeptAtMost = std::chrono::milliseconds(250);

} // namespace

using x11::X11Connection;

X11Connection* X11WindowSystem::Impl::begin(bool keepListedDisplays) {
    cost = {};
    // Any call but the owner map's makes the monitors read with the listing old.
    if (!keepListedDisplays) {
        listedDisplays.reset();
    }
    if (connection && connection->broken()) {
        connection.reset();
    }
    if (!connection) {
        // Window ids of a server that went away may name other windows on the next one.
        listed.clear();
        monitors = {};
        owners.reset();
        listedDisplays.reset();
        listing.reset();
        readDisplays.reset();
        standIns.clear();
        connection = X11Connection::open(options.displayName, cost);
        if (connection) {
            connection->watchRoot(X11Connection::RootWatch::alsoChildren);
            lastRoundTrip = Clock::now();
        }
    }
    if (connection) {
        connection->beginCall(cost);
        absorbEvents();
    }
    return connection.get();
}

void X11WindowSystem::Impl::absorbEvents() {
    const x11::RootChanges changes = x11::drainEvents(*connection);
    if (changes.screens) {
        monitors.edids.clear();
        listedDisplays.reset();
        readDisplays.reset();
    }
    if (changes.clientList) {
        owners.reset();
    }
    if (changes.windows || changes.clientList) {
        listing.reset();
    }
    for (const xcb_window_t window : changes.destroyed) {
        if (standIns.erase(window) > 0) {
            owners.reset();
        }
    }
}

ProcessID X11WindowSystem::Impl::processOf(const x11::ClientWindow& client) {
    if (client.pid) {
        return *client.pid;
    }
    if (const auto known = standIns.find(client.window); known != standIns.end()) {
        return known->second;
    }
    // Its destruction retires the number; the listing watches it the same way.
    x11::watchClient(*connection, client.window);
    const auto number =
        -static_cast<ProcessID>(1 + ((standInBase + standInsGiven++) & 0x3fffffffu));
    standIns.emplace(client.window, number);
    return number;
}

OwnerMap X11WindowSystem::Impl::ownersOf(const std::vector<x11::ClientWindow>& clients) {
    // Destructions received with the replies came before the replies were written.
    absorbEvents();
    OwnerMap map;
    map.reserve(clients.size());
    for (const x11::ClientWindow& client : clients) {
        map[client.window] = processOf(client);
    }
    connection->flush();
    return map;
}

const X11WindowSystem::Impl::Listing* X11WindowSystem::Impl::keptListing() {
    if (!listing || Clock::now() - listing->at >= options.listingKeptAtMost) {
        return nullptr;
    }
    // The server writes events and replies in order: once a reply is in, so is every event
    // sent before it. A display read a moment ago did that already.
    if (Clock::now() - lastRoundTrip > listedDisplaysKeptAtMost) {
        const auto cookie = connection->sent(xcb_get_input_focus(connection->get()));
        connection->collecting();
        x11::Reply<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(connection->get(), cookie, nullptr));
        if (!reply) {
            connection.reset();
            return nullptr;
        }
        lastRoundTrip = Clock::now();
        absorbEvents();
    }
    return listing ? &*listing : nullptr;
}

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
        impl_->readDisplays.reset();
        return {};
    }
    impl_->lastRoundTrip = Clock::now();
    // Monitors set without an event may make a kept listing's maximised windows wrong.
    if (impl_->listing) {
        std::vector<Rect> frames;
        for (const DisplayInfo& display : *displays) {
            frames.push_back(display.frame);
        }
        if (frames != impl_->listing->monitorFrames) {
            impl_->listing.reset();
        }
    }
    impl_->readDisplays = Impl::Stamped<std::vector<DisplayInfo>>{*displays, Clock::now()};
    return std::move(*displays);
}

std::vector<LiveWindow> X11WindowSystem::windows() {
    impl_->listed.clear();
    impl_->desktops.reset();
    X11Connection* c = impl_->begin(true);
    if (c == nullptr) {
        return {};
    }
    if (const Impl::Listing* kept = impl_->keptListing()) {
        impl_->listed = kept->listed;
        impl_->desktops = kept->desktops;
        // The displays read just before stand in for the ones a listing reads, as they would
        // have been read at the same moment.
        impl_->listedDisplays.reset();
        if (impl_->readDisplays &&
            Clock::now() - impl_->readDisplays->at <= listedDisplaysKeptAtMost) {
            impl_->listedDisplays = impl_->readDisplays;
        }
        return kept->windows;
    }
    impl_->listedDisplays.reset();
    // Looking for a kept listing may have found the connection broken.
    c = impl_->connection.get();
    if (c == nullptr) {
        return {};
    }
    // Known before the batch, so that asking does not split it.
    c->hasRandR15();
    std::optional<x11::MonitorsRequest> monitors;
    std::optional<x11::StackingRequest> stackingRequest;
    x11::RootState root;
    // Every client is watched before it is read, so a change after the read is told.
    const auto watch = [c](xcb_window_t window) { x11::watchClient(*c, window); };
    auto clients = x11::readClients(
        *c,
        [&](const std::vector<xcb_window_t>& all) {
            monitors = x11::sendMonitorsRequest(*c);
            stackingRequest = x11::sendStackingRequest(*c, all);
        },
        &root, watch);
    if (!clients) {
        impl_->connection.reset();
        return {};
    }
    impl_->lastRoundTrip = Clock::now();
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
    const auto listedAt = Clock::now();
    // The owner map costs nothing more now, and the restore and save cycles ask for it next.
    // Events that came with the replies are absorbed here: a change they tell of may have come
    // after its window was read, so the listing is kept only when there was none.
    impl_->listing.emplace();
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
    impl_->owners = Impl::Stamped<OwnerMap>{std::move(owners), listedAt};
    if (impl_->listing) {
        *impl_->listing = Impl::Listing{windows, impl_->listed, std::move(monitorFrames), listedAt,
                                        impl_->desktops};
    }
    return windows;
}

void X11WindowSystem::move(std::int64_t windowID, const Rect& frame) {
    impl_->place(windowID, frame, std::nullopt);
}

void X11WindowSystem::moveMaximized(std::int64_t windowID, const Rect& frame, Maximized maximized) {
    impl_->place(windowID, frame, maximized);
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
    impl_->lastRoundTrip = Clock::now();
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
