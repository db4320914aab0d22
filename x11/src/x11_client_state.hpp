// What a client's properties and the root's say of it: its type, frame, maximised state, size
// hints, and whether the desktop it is on can be in sight. Pure decoders of replies read in
// x11_clients.cpp.
#pragma once

#include "x11_queries.hpp"

#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <cstdint>
#include <optional>
#include <span>

namespace kelvane::x11 {

bool contains(std::span<const std::uint32_t> atoms, xcb_atom_t atom);

// Normal, or no type at all. Types this code does not know are passed over, as the window
// manager itself does, so the first known one decides.
bool isNormalType(const xcb_ewmh_connection_t& e, std::span<const std::uint32_t> types);

// _NET_FRAME_EXTENTS with the client's own border; none where they are nonsense.
FrameExtents extentsOf(const xcb_get_property_reply_t* reply, std::uint16_t border);

// The maximised state _NET_WM_STATE names.
std::optional<Maximized> maximizedOf(const xcb_ewmh_connection_t& e,
                                     std::span<const std::uint32_t> states);

// Whether a client on `desktop` can be in sight now: on the current desktop (or all), or, for a
// client the server says is viewable, on another desktop whose viewport is not the current one's.
// A window manager with a workspace for each output (i3) gives each the origin of its output and
// names only the focused one current, yet shows them all; where every desktop has the same
// viewport only the current one is shown (a window of the desktop just left may still be mapped
// for a moment, and one of the new desktop not mapped yet: the desktop number decides there).
bool desktopShown(const RootState& root, std::optional<std::uint32_t> desktop, bool viewable);

// The work area the window manager reports for a desktop (the current one for a window on all).
std::optional<Rect> workAreaOn(const RootState& root, std::optional<std::uint32_t> desktop);

// The desktops the root describes; absent where the window manager does not count them. They
// are per output where two desktops have different viewports: a window manager with a workspace
// for each output gives each its output's origin, one with shared desktops gives all the same.
std::optional<DesktopSet> desktopSetOf(const RootState& root);

// A client that names the same minimum and maximum size cannot be resized.
bool fixedSize(const xcb_size_hints_t& hints);

} // namespace kelvane::x11
