// The one way into X for everything Kelvane does there: a connection on the chosen screen, the
// reply wrapper, the atoms Kelvane reads, the extensions it uses, and the accounting of what
// each call costs: requests are counted by sequence number, round trips by the times a call
// waits after sending.
#pragma once

#include "kelvane/x11/x11_window_system.hpp"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace kelvane::x11 {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
// Replies and errors are malloc'ed by XCB and owned by whoever collects them.
template <class T> using Reply = std::unique_ptr<T, FreeDeleter>;

// Collects the reply of a request; an X error (the resource went away) sets `failed`.
template <class T, class Cookie>
Reply<T> collectReply(xcb_connection_t* c,
                      T* (*reply)(xcb_connection_t*, Cookie, xcb_generic_error_t**), Cookie cookie,
                      bool& failed) {
    xcb_generic_error_t* error = nullptr;
    Reply<T> result(reply(c, cookie, &error));
    if (error != nullptr) {
        failed = true;
        std::free(error);
    }
    return result;
}

// The atoms that EWMH does not name.
struct ExtraAtoms {
    xcb_atom_t gtkApplicationID = XCB_ATOM_NONE;
    xcb_atom_t kdeDesktopFile = XCB_ATOM_NONE;
    xcb_atom_t compoundText = XCB_ATOM_NONE;
    xcb_atom_t edid = XCB_ATOM_NONE;
    xcb_atom_t wmState = XCB_ATOM_NONE; // ICCCM's WM_STATE, both the property and its type
};

class X11Connection {
public:
    // Connects, interns every atom and checks for RandR in one batch; null when the display
    // cannot be reached. The cost of opening is added to `cost`.
    static std::unique_ptr<X11Connection> open(const std::string& displayName,
                                               X11WindowSystem::Cost& cost);
    ~X11Connection();

    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* get() const { return connection_; }
    xcb_window_t root() const { return root_; }
    int screenNumber() const { return screenNumber_; }
    xcb_ewmh_connection_t& ewmh() { return ewmh_; }
    const ExtraAtoms& atoms() const { return atoms_; }
    // Asked once, on first use, since only the display list needs it.
    bool hasRandR15();
    // The first event code of RandR; absent without the extension.
    std::optional<std::uint8_t> randrFirstEvent() const;
    // Whether the server can name the process of a local client (X-Resource).
    bool hasResourceExtension() const;
    // The bits of a resource id that the owning client chose; the rest names the client.
    std::uint32_t resourceIDMask() const;
    // What a connection is told of: the displays and the root's properties, or also every
    // change of the root's children (frames moved, mapped, unmapped, restacked).
    enum class RootWatch { propertiesAndDisplays, alsoChildren };
    // Asks for RandR screen, monitor and output changes and for the root's property changes on
    // this connection, and for its children's when asked; they are read with nextEvent.
    void watchRoot(RootWatch watch = RootWatch::propertiesAndDisplays);
    // The next event already received, without waiting; null when there is none.
    Reply<xcb_generic_event_t> nextEvent();
    bool broken() const { return xcb_connection_has_error(connection_) != 0; }

    // Every request goes through here so that the call's cost stays exact.
    template <class Cookie> Cookie sent(Cookie cookie) {
        noteSent(cookie.sequence);
        return cookie;
    }
    // Called once before the replies of a batch are collected. A large batch is given a moment
    // to arrive whole, so that it is read in a few full buffers rather than piece by piece
    // while the server is still writing it, which costs more time on both sides.
    void collecting();
    // Sends what is buffered without waiting for anything.
    void flush();

    // Starts counting a new call into `cost`.
    void beginCall(X11WindowSystem::Cost& cost);

private:
    X11Connection() = default;
    void noteSent(unsigned int sequence);
    // Made when a large batch is first waited for; -1 when the system refused it.
    int arrivalsDescriptor();

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    int screenNumber_ = 0;
    xcb_ewmh_connection_t ewmh_{};
    bool ewmhReady_ = false;
    ExtraAtoms atoms_;
    std::optional<bool> randr15_;

    X11WindowSystem::Cost* cost_ = nullptr;
    unsigned int lastSequence_ = 0;
    bool unanswered_ = false;     // sent since the last wait
    unsigned int batchStart_ = 0; // the last sequence before the batch being sent
    // Tells of every arrival on the connection's socket, even while data already waits there,
    // so that a large batch is waited for by blocking rather than by looking again and again.
    int arrivals_ = -1;
};

} // namespace kelvane::x11
