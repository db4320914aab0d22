#include "x11_connection.hpp"

#include <xcb/randr.h>

#include <cstring>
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
    xcb_intern_atom_cookie_t* ewmhCookies = xcb_ewmh_init_atoms(c->connection_, &c->ewmh_);
    if (ewmhCookies == nullptr) {
        return nullptr;
    }
    const xcb_intern_atom_cookie_t gtk = intern(*c, "_GTK_APPLICATION_ID");
    const xcb_intern_atom_cookie_t kde = intern(*c, "_KDE_NET_WM_DESKTOP_FILE");
    const xcb_intern_atom_cookie_t compound = intern(*c, "COMPOUND_TEXT");
    const xcb_intern_atom_cookie_t edid = intern(*c, "EDID");
    c->collecting();
    c->ewmhReady_ = xcb_ewmh_init_atoms_replies(&c->ewmh_, ewmhCookies, nullptr) != 0;
    c->atoms_.gtkApplicationID = internedAtom(c->connection_, gtk);
    c->atoms_.kdeDesktopFile = internedAtom(c->connection_, kde);
    c->atoms_.compoundText = internedAtom(c->connection_, compound);
    c->atoms_.edid = internedAtom(c->connection_, edid);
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

X11Connection::~X11Connection() {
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
}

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
    }
}

void X11Connection::flush() {
    xcb_flush(connection_);
}

} // namespace kelvane::x11
