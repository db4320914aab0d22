#include "x11_client_watcher.hpp"

#include "kelvane/x11/application_id.hpp"

#include <QMetaObject>

#include <xcb/randr.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace kelvane {

namespace {

// Replies are malloc'ed by XCB.
template <typename T> struct Freed {
    T* reply = nullptr;
    explicit Freed(T* r) : reply(r) {}
    ~Freed() { std::free(reply); }
    Freed(const Freed&) = delete;
    Freed& operator=(const Freed&) = delete;
    T* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

} // namespace

X11ClientWatcher::X11ClientWatcher(QString displayName, QObject* parent)
    : QObject(parent), displayName_(std::move(displayName)) {
    connectToServer();
}

X11ClientWatcher::~X11ClientWatcher() {
    disconnectFromServer();
}

bool X11ClientWatcher::ensureConnected() {
    if (connection_ != nullptr && xcb_connection_has_error(connection_) != 0) {
        disconnectFromServer();
    }
    if (connection_ == nullptr) {
        connectToServer();
    }
    return connection_ != nullptr;
}

void X11ClientWatcher::connectToServer() {
    const QByteArray name = displayName_.toLocal8Bit();
    int screenNumber = 0;
    xcb_connection_t* connection =
        xcb_connect(name.isEmpty() ? nullptr : name.constData(), &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
    root_ = screens.data->root;

    const std::array<const char*, 8> names = {"_NET_CLIENT_LIST",
                                              "_NET_CURRENT_DESKTOP",
                                              "_NET_WM_PID",
                                              "_GTK_APPLICATION_ID",
                                              "_KDE_NET_WM_DESKTOP_FILE",
                                              "_NET_WM_WINDOW_TYPE",
                                              "_NET_WM_WINDOW_TYPE_NORMAL",
                                              "UTF8_STRING"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (size_t i = 0; i < names.size(); ++i) {
        cookies[i] =
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    }
    std::array<xcb_atom_t*, names.size()> targets = {
        &atoms_.clientList,       &atoms_.currentDesktop, &atoms_.pid,
        &atoms_.gtkApplicationID, &atoms_.kdeDesktopFile, &atoms_.windowType,
        &atoms_.windowTypeNormal, &atoms_.utf8String};
    for (size_t i = 0; i < names.size(); ++i) {
        Freed reply(xcb_intern_atom_reply(connection_, cookies[i], nullptr));
        *targets[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection_, &xcb_randr_id);
    hasRandr_ = randr != nullptr && randr->present != 0;
    if (hasRandr_) {
        randrFirstEvent_ = randr->first_event;
        xcb_randr_select_input(
            connection_, root_,
            XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE | XCB_RANDR_NOTIFY_MASK_RESOURCE_CHANGE);
    }
    xcb_flush(connection_);

    knownClients_ = clientList();
    std::sort(knownClients_.begin(), knownClients_.end());

    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                  QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &X11ClientWatcher::readEvents);
}

void X11ClientWatcher::disconnectFromServer() {
    notifier_.reset();
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
    }
    knownClients_.clear();
    clientCache_.clear();
    notWindows_.clear();
}

void X11ClientWatcher::readEvents() {
    if (connection_ == nullptr) {
        return;
    }
    handleEvents();
    if (xcb_connection_has_error(connection_) != 0) {
        // The server is gone; a later ensureConnected tries again.
        disconnectFromServer();
    }
}

void X11ClientWatcher::handleEvents() {
    // Reading the client list may queue more events, so go round until none is left.
    for (;;) {
        bool any = false;
        bool screens = false;
        bool desktop = false;
        bool clientList = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            any = true;
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (notify->window == root_ && notify->atom == atoms_.currentDesktop) {
                    desktop = true;
                } else if (notify->window == root_ && notify->atom == atoms_.clientList) {
                    clientList = true;
                }
            } else if (hasRandr_ && (type == randrFirstEvent_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
                                     type == randrFirstEvent_ + XCB_RANDR_NOTIFY)) {
                screens = true;
            }
            std::free(event);
        }
        if (!any) {
            return;
        }
        // A burst of events is one change for each thing watched.
        if (screens) {
            emit screensChanged();
        }
        if (desktop) {
            emit currentDesktopChanged();
        }
        if (clientList) {
            compareClientList();
        }
        if (connection_ == nullptr || xcb_connection_has_error(connection_) != 0) {
            return;
        }
    }
}

std::vector<xcb_window_t> X11ClientWatcher::clientList() {
    if (connection_ == nullptr) {
        return {};
    }
    const auto cookie =
        xcb_get_property(connection_, 0, root_, atoms_.clientList, XCB_ATOM_WINDOW, 0, 1u << 16);
    Freed reply(xcb_get_property_reply(connection_, cookie, nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_WINDOW) {
        return {};
    }
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.reply));
    const int count = xcb_get_property_value_length(reply.reply) / 4;
    // Any client may write the list: each window counts once, checked in linear time.
    std::vector<xcb_window_t> list;
    list.reserve(static_cast<std::size_t>(std::max(count, 0)));
    std::unordered_set<xcb_window_t> seen;
    seen.reserve(list.capacity());
    for (int i = 0; i < count; ++i) {
        if (windows[i] != XCB_WINDOW_NONE && seen.insert(windows[i]).second) {
            list.push_back(windows[i]);
        }
    }
    return list;
}

void X11ClientWatcher::compareClientList() {
    // Sorted lists compared in one pass: this runs at every change of the list, which on a busy
    // desktop is many times a second.
    std::vector<xcb_window_t> now = clientList();
    std::sort(now.begin(), now.end());
    const bool added =
        !std::includes(knownClients_.begin(), knownClients_.end(), now.begin(), now.end());
    const bool removed =
        !std::includes(now.begin(), now.end(), knownClients_.begin(), knownClients_.end());
    knownClients_ = std::move(now);
    const auto gone = [&](xcb_window_t window) {
        return !std::binary_search(knownClients_.begin(), knownClients_.end(), window);
    };
    std::erase_if(clientCache_, [&](const auto& entry) { return gone(entry.first); });
    std::erase_if(notWindows_, gone);
    if (added) {
        emit clientsAdded();
    }
    if (removed) {
        emit clientsRemoved();
    }
}

std::vector<X11Client> X11ClientWatcher::clients() {
    if (!ensureConnected()) {
        return {};
    }
    const std::vector<xcb_window_t> list = clientList();
    // Every request first, then every reply: a few round trips for any number of new clients.
    struct Cookies {
        xcb_window_t window;
        xcb_get_property_cookie_t pid, gtk, kde, wmClass, type;
    };
    std::vector<Cookies> cookies;
    for (xcb_window_t window : list) {
        if (clientCache_.contains(window) || notWindows_.contains(window)) {
            continue;
        }
        cookies.push_back({
            window,
            xcb_get_property(connection_, 0, window, atoms_.pid, XCB_ATOM_CARDINAL, 0, 1),
            xcb_get_property(connection_, 0, window, atoms_.gtkApplicationID, atoms_.utf8String, 0,
                             x11::applicationIDPropertyLongs),
            xcb_get_property(connection_, 0, window, atoms_.kdeDesktopFile, atoms_.utf8String, 0,
                             x11::applicationIDPropertyLongs),
            xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0,
                             x11::applicationIDPropertyLongs),
            xcb_get_property(connection_, 0, window, atoms_.windowType, XCB_ATOM_ATOM, 0, 32),
        });
    }
    for (const Cookies& asked : cookies) {
        X11Client client;
        client.window = asked.window;
        // A window that vanished meanwhile answers with errors, which read as absent; an id
        // that names no window at all is no client and is not kept.
        xcb_generic_error_t* error = nullptr;
        Freed pid(xcb_get_property_reply(connection_, asked.pid, &error));
        const bool isWindow = error == nullptr || error->error_code != XCB_WINDOW;
        std::free(error);
        Freed gtk(xcb_get_property_reply(connection_, asked.gtk, nullptr));
        Freed kde(xcb_get_property_reply(connection_, asked.kde, nullptr));
        Freed wmClass(xcb_get_property_reply(connection_, asked.wmClass, nullptr));
        Freed type(xcb_get_property_reply(connection_, asked.type, nullptr));
        if (!isWindow) {
            notWindows_.insert(asked.window);
            continue;
        }
        if (pid && pid->format == 32 && xcb_get_property_value_length(pid.reply) >= 4) {
            client.pid = *static_cast<const qint32*>(xcb_get_property_value(pid.reply));
        }
        // The window system's own rule, so an exclusion names exactly what it reports.
        client.applicationID = QString::fromStdString(
            x11::applicationID(gtk.reply, kde.reply, wmClass.reply, atoms_.utf8String));
        // A window without a type is normal; with types, one of them being normal is enough
        // here: offering an application too many in the list costs less than hiding one.
        if (type && type->format == 32 && xcb_get_property_value_length(type.reply) >= 4) {
            const auto* types = static_cast<const xcb_atom_t*>(xcb_get_property_value(type.reply));
            const int count = xcb_get_property_value_length(type.reply) / 4;
            client.normal =
                std::find(types, types + count, atoms_.windowTypeNormal) != types + count;
        }
        clientCache_.insert_or_assign(asked.window, std::move(client));
    }
    std::vector<X11Client> result;
    result.reserve(list.size());
    for (xcb_window_t window : list) {
        if (const auto it = clientCache_.find(window); it != clientCache_.end()) {
            result.push_back(it->second);
        }
    }
    // Replies may have brought events along, which the socket will not announce again.
    QMetaObject::invokeMethod(this, &X11ClientWatcher::readEvents, Qt::QueuedConnection);
    return result;
}

} // namespace kelvane
