#include "kelvane/x11/x11_event_watcher.hpp"

#include "x11_connection.hpp"
#include "x11_events.hpp"
#include "x11_queries.hpp"

#include <unordered_set>
#include <utility>

namespace kelvane {

using x11::X11Connection;

struct X11EventWatcher::Impl {
    std::string displayName;
    std::unique_ptr<X11Connection> connection;
    X11WindowSystem::Cost cost;
    std::unordered_set<xcb_window_t> knownClients;
    std::optional<x11::WindowManagerCheck> windowManager; // absent: to be asked
    Changes pending;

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
            disconnect();
        }
    }

    // Folds the events received so far into `pending`; reads the client list again when it
    // changed, which may bring further events, so it goes round until none is left.
    void absorb() {
        for (int round = 0; connection && round < 16; ++round) {
            const x11::RootChanges changes =
                x11::drainEvents(*connection, windowManager ? windowManager->checkWindow
                                                            : xcb_window_t{XCB_WINDOW_NONE});
            if (!changes.any()) {
                break;
            }
            pending.screens |= changes.screens;
            pending.currentDesktop |= changes.currentDesktop;
            if (changes.windowManager) {
                windowManager.reset();
            }
            if (changes.clientList) {
                compareClientList();
            }
        }
        if (connection && connection->broken()) {
            disconnect();
        }
    }

    void compareClientList() {
        const auto root = x11::readClientList(*connection);
        if (!root) {
            return;
        }
        const std::unordered_set<xcb_window_t> now(root->clients.begin(), root->clients.end());
        for (const xcb_window_t window : now) {
            pending.clientsAdded |= !knownClients.contains(window);
        }
        for (const xcb_window_t window : knownClients) {
            pending.clientsRemoved |= !now.contains(window);
        }
        knownClients = now;
    }
};

X11EventWatcher::X11EventWatcher(std::string displayName) : impl_(std::make_unique<Impl>()) {
    impl_->displayName = std::move(displayName);
    impl_->connect();
}

X11EventWatcher::~X11EventWatcher() = default;

bool X11EventWatcher::ensureConnected() {
    return impl_->ready() != nullptr;
}

bool X11EventWatcher::isConnected() const {
    return impl_->connection && !impl_->connection->broken();
}

int X11EventWatcher::fileDescriptor() const {
    return impl_->connection ? xcb_get_file_descriptor(impl_->connection->get()) : -1;
}

X11EventWatcher::Changes X11EventWatcher::readEvents() {
    if (impl_->begin() != nullptr) {
        impl_->absorb();
    }
    return std::exchange(impl_->pending, Changes{});
}

std::vector<X11Application> X11EventWatcher::runningApplications() {
    if (impl_->ready() == nullptr) {
        return {};
    }
    const auto clients = x11::readClients(*impl_->connection);
    if (!clients) {
        impl_->disconnect();
        return {};
    }
    std::vector<X11Application> applications;
    applications.reserve(clients->size());
    for (const x11::ClientWindow& client : *clients) {
        applications.push_back({client.pid, client.bundleID, client.normalType});
    }
    return applications;
}

bool X11EventWatcher::isTrusted() {
    if (impl_->ready() == nullptr) {
        return false;
    }
    // Events already received may say that the answer kept so far is out of date.
    impl_->absorb();
    if (!impl_->connection) {
        return false;
    }
    if (!impl_->windowManager) {
        impl_->windowManager = x11::readWindowManagerCheck(*impl_->connection, true);
        if (!impl_->windowManager) {
            impl_->disconnect();
            return false;
        }
    }
    return impl_->windowManager->running;
}

X11WindowSystem::Cost X11EventWatcher::lastCost() const {
    return impl_->cost;
}

} // namespace kelvane
