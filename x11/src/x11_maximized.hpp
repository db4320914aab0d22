// What a window manager's maximised state is worth: some set both states for a window maximised
// one way only, so a state counts only where the frame spans its work area that way.
#pragma once

#include "kelvane/records.hpp"

#include <optional>
#include <vector>

namespace kelvane::x11 {

// The part of the frame's monitor (the one holding its centre, else the one it overlaps most)
// that the window manager leaves to windows: the monitor within the desktop's work area where
// the two meet (a work area reported for the whole screen may cover one monitor only).
std::optional<Rect> workAreaOf(const Rect& frame, const std::vector<Rect>& monitors,
                               const std::optional<Rect>& workArea);

// The claimed state, less each way in which the frame does not span that work area. Without a
// monitor to judge by, the claim stands.
std::optional<Maximized> maximizedByGeometry(std::optional<Maximized> claimed, const Rect& frame,
                                             const std::vector<Rect>& monitors,
                                             const std::optional<Rect>& workArea);

} // namespace kelvane::x11
