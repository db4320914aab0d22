#include "kelvane/x11/x11_event_watcher.hpp"

#include "x11_connection.hpp"
#include "x11_events.hpp"
#include "x11_queries.hpp"

#include <sys/epoll.h>
#include <unistd.h>

#include <mutex>
#include <unordered_set>

namespace kelvane {

using x11::X11Connection;

struct X11EventWatcher::Impl {
    mutable std::mutex mutex;
    std::string displayName;
    std::unique_ptr<X11Connection> connection;
    X11WindowSystem::Cost cost;
    std::unordered_set<xcb_window_t> knownClients;
    std::optional<x11::WindowManagerCheck> windowManager; // absent: to be asked
    // What was read and not yet told; readable through `events` while anything is pending.
    WindowSystemEventQueue pending;
    // The one descriptor the owner waits on: the pending queue's and the connection's, whichever
    // connection is open now.
    int epoll = ::epoll_create1(EPOLL_CLOEXEC);
    int watched = -1; // the connection's descriptor in `epoll`

    Impl() { watch(pending.descriptor(), true); }

    ~Impl() {
        if (epoll >= 0) {
            ::close(epoll);
        }
    }

    void watch(int descriptor, bool on) {
        if (epoll < 0 || descriptor < 0) {
            return;
        }
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = descriptor;
        ::epoll_ctl(epoll, on ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, descriptor, &event);
    }

    X11Connection* begin() {
        cost = {};
        if (connection && connection->broken()) {
            disconnect();
        }
        if (connection) {
            connection->beginCall(cost);
        }
        return connection.get();
    }

    // The connection for a new call, opened again when there is none.
    X11Connection* ready() {
        if (begin() == nullptr) {
            connect();
        }
        return connection.get();
    }

    void disconnect() {
        if (connection) {
            // Out of the set before XCB closes it, so a later descriptor of the same number
            // is never mistaken for it.
            watch(watched, false);
            watched = -1;
            pending.post({.connectionLost = true});
        }
        connection.reset();
        knownClients.clear();
        windowManager.reset();
    }

    void connect() {
        connection = X11Connection::open(displayName, cost);
        if (!connection) {
            return;
        }
        connection->watchRoot();
        if (const auto root = x11::readClientList(*connection)) {
            knownClients = {root->clients.begin(), root->clients.end()};
        }
        if (connection->broken()) {
            connection.reset();
            knownClients.clear();
            return;
        }
        watched = xcb_get_file_descriptor(connection->get());
        watch(watched, true);
    }

    // Folds the events received so far into `pending`; reads the client list again when it
    // changed, which may bring further events, so it goes round until none is left. Called at
    // the end of every call too: events that came with its replies are not announced again by
    // the connection's descriptor.
    void absorb() {
        WindowSystemChanges found;
        for (int round = 0; connection && round < 16; ++round) {
            const x11::RootChanges changes =
                x11::drainEvents(*connection, windowManager ? windowManager->checkWindow
                                                            : xcb_window_t{XCB_WINDOW_NONE});
            if (!changes.any()) {
                break;
            }
            found.displays |= changes.screens;
            found.desktop |= changes.currentDesktop;
            if (changes.windowManager) {
                windowManager.reset();
            }
            if (changes.clientList) {
                compareClientList(found);
            }
        }
        pending.post(found);
        if (connection && connection->broken()) {
            disconnect();
        }
    }

    void compareClientList(WindowSystemChanges& found) {
        const auto root = x11::readClientList(*connection);
        if (!root) {
            return;
        }
        const std::unordered_set<xcb_window_t> now(root->clients.begin(), root->clients.end());
        for (const xcb_window_t window : now) {
            found.windowsAdded |= !knownClients.contains(window);
        }
        for (const xcb_window_t window : knownClients) {
            found.windowsRemoved |= !now.contains(window);
        }
        knownClients = now;
    }

    std::vector<X11Application> runningApplications() {
        if (ready() == nullptr) {
            return {};
        }
        const auto clients = x11::readClients(*connection);
        if (!clients) {
            disconnect();
            return {};
        }
        std::vector<X11Application> applications;
        applications.reserve(clients->size());
        for (const x11::ClientWindow& client : *clients) {
            applications.push_back({client.pid, client.bundleID, client.normalType});
        }
        return applications;
    }

    bool isTrusted() {
        if (ready() == nullptr) {
            return false;
        }
        // Events already received may say that the answer kept so far is out of date.
        absorb();
        if (!connection) {
            return false;
        }
        if (!windowManager) {
            windowManager = x11::readWindowManagerCheck(*connection, true);
            if (!windowManager) {
                disconnect();
                return false;
            }
        }
        return windowManager->running;
    }
};

X11EventWatcher::X11EventWatcher(std::string displayName) : impl_(std::make_unique<Impl>()) {
    impl_->displayName = std::move(displayName);
    impl_->connect();
}

X11EventWatcher::~X11EventWatcher() = default;

bool X11EventWatcher::ensureConnected() {
    const std::lock_guard lock(impl_->mutex);
    return impl_->ready() != nullptr;
}

bool X11EventWatcher::isConnected() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->connection && !impl_->connection->broken();
}

int X11EventWatcher::eventDescriptor() const {
    return impl_->epoll;
}

WindowSystemChanges X11EventWatcher::readEvents() {
    const std::lock_guard lock(impl_->mutex);
    if (impl_->begin() != nullptr) {
        impl_->absorb();
    }
    return impl_->pending.take();
}

std::vector<X11Application> X11EventWatcher::runningApplications() {
    const std::lock_guard lock(impl_->mutex);
    std::vector<X11Application> applications = impl_->runningApplications();
    impl_->absorb();
    return applications;
}

bool X11EventWatcher::isTrusted() {
    const std::lock_guard lock(impl_->mutex);
    const bool trusted = impl_->isTrusted();
    impl_->absorb();
    return trusted;
}

X11WindowSystem::Cost X11EventWatcher::lastCost() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->cost;
}

} // namespace kelvane
