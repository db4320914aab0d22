// Moving a listed window: its outer frame onto a target, released from being maximised first
// where window managers would hold it, and maximised again when asked.
#include "x11_maximized.hpp"
#include "x11_window_system_state.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace kelvane {
namespace {

// How often a released maximised window is read again for its new decorations before it is
// moved with the ones it has.
constexpr int maxLooksSinceRelease = 3;

} // namespace

using x11::X11Connection;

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
    // The window manager tells of the move by events too; until they come, no listing stands.
    listing.reset();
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

} // namespace kelvane
