// One XCB connection with the atoms Kelvane reads, and the accounting of what each call costs:
// requests are counted by sequence number, round trips by the times a call waits after sending.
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
template <class T> using Reply = std::unique_ptr<T, FreeDeleter>;

// The atoms that EWMH does not name.
struct ExtraAtoms {
    xcb_atom_t gtkApplicationID = XCB_ATOM_NONE;
    xcb_atom_t kdeDesktopFile = XCB_ATOM_NONE;
    xcb_atom_t compoundText = XCB_ATOM_NONE;
    xcb_atom_t edid = XCB_ATOM_NONE;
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
    bool broken() const { return xcb_connection_has_error(connection_) != 0; }

    // Every request goes through here so that the call's cost stays exact.
    template <class Cookie> Cookie sent(Cookie cookie) {
        noteSent(cookie.sequence);
        return cookie;
    }
    // Called once before the replies of a batch are collected.
    void collecting();
    // Sends what is buffered without waiting for anything.
    void flush();

    // Starts counting a new call into `cost`.
    void beginCall(X11WindowSystem::Cost& cost);

private:
    X11Connection() = default;
    void noteSent(unsigned int sequence);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    int screenNumber_ = 0;
    xcb_ewmh_connection_t ewmh_{};
    bool ewmhReady_ = false;
    ExtraAtoms atoms_;
    std::optional<bool> randr15_;

    X11WindowSystem::Cost* cost_ = nullptr;
    unsigned int lastSequence_ = 0;
    bool unanswered_ = false; // sent since the last wait
};

} // namespace kelvane::x11
