// Pairs the saved windows of a layout with the live windows on screen, one to one and never
// across applications, and turns each pair that is not already in place into a move.
#pragma once

#include "kelvane/records.hpp"

#include <cstddef>
#include <vector>

namespace kelvane::WindowMatcher {

// A pair needs no move when left edge, top edge, width and height each differ by at most this.
inline constexpr double frameTolerance = 2.0;

// The size step accepts a candidate whose size distance is at most this times the saved
// window's width plus height.
inline constexpr double sizeRatio = 0.1;

// Whether two frames are within frameTolerance in left edge, top edge, width and height.
bool inPlace(const Rect& saved, const Rect& live);

// Whether a live window has arrived at a saved one: for a window saved maximised, maximised
// the same way with its centre inside the saved frame (the display it was saved on, whatever
// the decorations now); for any other, not maximised and inPlace.
bool arrived(const SavedWindow& saved, const LiveWindow& live);

// One saved window and the live window it stands for, by their positions in the two lists.
struct Pair {
    std::size_t saved;
    std::size_t live;
};

// Pairs by window number (same process), then by title digest, then by nearest size; a saved
// window that `owners` still lists under its process but that is not live takes no live window.
std::vector<Pair> pairs(const std::vector<SavedWindow>& savedWindows,
                        const std::vector<LiveWindow>& liveWindows, const OwnerMap& owners);

// One move per paired live window that has not arrived, to the saved frame exactly and the
// saved maximised state, sorted by window id.
std::vector<WindowMove> movesFor(const std::vector<Pair>& pairs,
                                 const std::vector<SavedWindow>& savedWindows,
                                 const std::vector<LiveWindow>& liveWindows);

// The moves of the pairs of these lists.
std::vector<WindowMove> match(const std::vector<SavedWindow>& savedWindows,
                              const std::vector<LiveWindow>& liveWindows, const OwnerMap& owners);

} // namespace kelvane::WindowMatcher
