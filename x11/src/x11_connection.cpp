#include "x11_connection.hpp"

#include <xcb/randr.h>
#include <xcb/res.h>

#include <poll.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string_view>

namespace kelvane::x11 {

namespace {

xcb_intern_atom_cookie_t intern(X11Connection& c, std::string_view name) {
    return c.sent(
        xcb_intern_atom(c.get(), 0, static_cast<std::uint16_t>(name.size()), name.data()));
}

xcb_atom_t internedAtom(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

std::unique_ptr<X11Connection> X11Connection::open(const std::string& displayName,
                                                   X11WindowSystem::Cost& cost) {
    std::unique_ptr<X11Connection> c(new X11Connection());
    int screenNumber = 0;
    c->connection_ =
        xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), &screenNumber);
    if (c->broken()) {
        return nullptr;
    }
    c->beginCall(cost);
    ++cost.connections;
    ++cost.roundTrips; // the connection setup itself

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c->connection_));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return nullptr;
    }
    c->root_ = screens.data->root;
    c->screenNumber_ = screenNumber;

    // First batch: every atom, and whether RandR is there.
    xcb_prefetch_extension_data(c->connection_, &xcb_randr_id);
    xcb_prefetch_extension_data(c->connection_, &xcb_res_id);
    xcb_intern_atom_cookie_t* ewmhCookies = xcb_ewmh_init_atoms(c->connection_, &c->ewmh_);
    if (ewmhCookies == nullptr) {
        return nullptr;
    }
    const xcb_intern_atom_cookie_t gtk = intern(*c, "_GTK_APPLICATION_ID");
    const xcb_intern_atom_cookie_t kde = intern(*c, "_KDE_NET_WM_DESKTOP_FILE");
    const xcb_intern_atom_cookie_t compound = intern(*c, "COMPOUND_TEXT");
    const xcb_intern_atom_cookie_t edid = intern(*c, "EDID");
    const xcb_intern_atom_cookie_t wmState = intern(*c, "WM_STATE");
    c->collecting();
    c->ewmhReady_ = xcb_ewmh_init_atoms_replies(&c->ewmh_, ewmhCookies, nullptr) != 0;
    c->atoms_.gtkApplicationID = internedAtom(c->connection_, gtk);
    c->atoms_.kdeDesktopFile = internedAtom(c->connection_, kde);
    c->atoms_.compoundText = internedAtom(c->connection_, compound);
    c->atoms_.edid = internedAtom(c->connection_, edid);
    c->atoms_.wmState = internedAtom(c->connection_, wmState);
    if (!c->ewmhReady_ || c->broken()) {
        return nullptr;
    }

    return c;
}

bool X11Connection::hasRandR15() {
    if (!randr15_) {
        // The extension's presence came with the atoms; its version costs one round trip.
        randr15_ = false;
        const xcb_query_extension_reply_t* randr =
            xcb_get_extension_data(connection_, &xcb_randr_id);
        if (randr != nullptr && randr->present) {
            const auto cookie = sent(xcb_randr_query_version(connection_, 1, 5));
            collecting();
            Reply<xcb_randr_query_version_reply_t> version(
                xcb_randr_query_version_reply(connection_, cookie, nullptr));
            randr15_ = version && (version->major_version > 1 ||
                                   (version->major_version == 1 && version->minor_version >= 5));
        }
    }
    return *randr15_;
}

std::optional<std::uint8_t> X11Connection::randrFirstEvent() const {
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection_, &xcb_randr_id);
    if (randr == nullptr || randr->present == 0) {
        return std::nullopt;
    }
    return randr->first_event;
}

bool X11Connection::hasResourceExtension() const {
    const xcb_query_extension_reply_t* res = xcb_get_extension_data(connection_, &xcb_res_id);
    return res != nullptr && res->present != 0;
}

std::uint32_t X11Connection::resourceIDMask() const {
    return xcb_get_setup(connection_)->resource_id_mask;
}

void X11Connection::watchRoot(RootWatch watch) {
    std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (watch == RootWatch::alsoChildren) {
        mask |= XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    }
    sent(xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask));
    if (randrFirstEvent()) {
        sent(xcb_randr_select_input(
            connection_, root_,
            XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE | XCB_RANDR_NOTIFY_MASK_OUTPUT_PROPERTY |
                XCB_RANDR_NOTIFY_MASK_RESOURCE_CHANGE));
    }
    flush();
}

Reply<xcb_generic_event_t> X11Connection::nextEvent() {
    return Reply<xcb_generic_event_t>(xcb_poll_for_event(connection_));
}

X11Connection::~X11Connection() {
    if (arrivals_ >= 0) {
        ::close(arrivals_);
    }
    if (ewmhReady_) {
        xcb_ewmh_connection_wipe(&ewmh_);
    }
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

void X11Connection::beginCall(X11WindowSystem::Cost& cost) {
    cost_ = &cost;
    unanswered_ = false;
    batchStart_ = lastSequence_;
}

namespace {

// Waits until the replies to `requests` requests are likely all in the socket: at least their
// minimum size is there (every reply is 32 bytes or more), or nothing more arrived for a moment,
// or about twenty milliseconds passed. Blocks on `arrivals` (the connection's socket, edge
// triggered) between looks; reading the replies is left to XCB.
void awaitReplies(xcb_connection_t* connection, int arrivals, unsigned int requests) {
    constexpr unsigned int worthWaitingFor = 256;
    // The server writes a buffer every few dozen replies; a pause this long means it is done,
    // or waits for us because the socket is full.
    constexpr timespec quiet{0, 200'000};
    constexpr auto longest = std::chrono::milliseconds(20);
    if (requests < worthWaitingFor || arrivals < 0) {
        return;
    }
    xcb_flush(connection);
    const int fd = xcb_get_file_descriptor(connection);
    // Beyond what a socket buffer holds, the server waits for us: then arrivals stop.
    const int wanted = static_cast<int>(std::min(requests * 32u, 128u * 1024u));
    pollfd first{fd, POLLIN, 0};
    if (poll(&first, 1, static_cast<int>(longest.count())) <= 0 ||
        (first.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        return;
    }
    const auto until = std::chrono::steady_clock::now() + longest;
    for (;;) {
        int available = 0;
        if (ioctl(fd, FIONREAD, &available) != 0 || available >= wanted ||
            std::chrono::steady_clock::now() >= until) {
            return;
        }
        epoll_event event{};
        // Only arrivals from now on wake it: what came before was counted above.
        if (epoll_pwait2(arrivals, &event, 1, &quiet, nullptr) <= 0 ||
            (event.events & (EPOLLERR | EPOLLHUP)) != 0) {
            return;
        }
    }
}

} // namespace

void X11Connection::noteSent(unsigned int sequence) {
    // Sequence numbers count every request, the ones libraries send for us included.
    if (cost_ != nullptr) {
        cost_->requests += static_cast<unsigned int>(sequence - lastSequence_);
    }
    lastSequence_ = sequence;
    unanswered_ = true;
}

void X11Connection::collecting() {
    if (unanswered_) {
        if (cost_ != nullptr) {
            ++cost_->roundTrips;
        }
        unanswered_ = false;
        awaitReplies(connection_, arrivalsDescriptor(), lastSequence_ - batchStart_);
    }
    batchStart_ = lastSequence_;
}

int X11Connection::arrivalsDescriptor() {
    if (arrivals_ < 0) {
        arrivals_ = ::epoll_create1(EPOLL_CLOEXEC);
        epoll_event event{};
        event.events = EPOLLIN | EPOLLET;
        if (arrivals_ >= 0 && ::epoll_ctl(arrivals_, EPOLL_CTL_ADD,
                                          xcb_get_file_descriptor(connection_), &event) != 0) {
            ::close(arrivals_);
            arrivals_ = -1;
        }
    }
    return arrivals_;
}

void X11Connection::flush() {
    xcb_flush(connection_);
}

} // namespace kelvane::x11
