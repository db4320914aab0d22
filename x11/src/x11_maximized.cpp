/*
 * Checks a claimed maximised state against the frame's real size. maximizedByGeometry gets the
 * usable area from workAreaOf, then tests width and height separately; the result can drop a
 * claimed direction but never add one.
 */
#include "x11_maximized.hpp"

#include "kelvane/geometry.hpp"

#include <algorithm>

namespace kelvane::x11 {

namespace {

// A maximised frame spans nearly all of its work area; what it may lack is a panel the window
// manager keeps out of the work area it reports.
constexpr double spanned = 0.9;

// Rectangles that only share an edge do not intersect: spans 0 to 1920 and 1920 to 3840 give left
// = right = 1920, hence nothing. A result therefore has a positive width and height.
std::optional<Rect> intersection(const Rect& a, const Rect& b) {
    const double left = std::max(minX(a), minX(b));
    const double top = std::max(minY(a), minY(b));
    const double right = std::min(maxX(a), maxX(b));
    const double bottom = std::min(maxY(a), maxY(b));
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    return Rect(left, top, right - left, bottom - top);
}

double area(const std::optional<Rect>& r) {
    return r ? width(*r) * height(*r) : 0.0;
}

} // namespace

std::optional<Rect> workAreaOf(const Rect& frame, const std::vector<Rect>& monitors,
                               const std::optional<Rect>& workArea) {
    const Rect* monitor = nullptr;
    const Point centre{midX(frame), midY(frame)};
    for (const Rect& m : monitors) {
        if (contains(m, centre)) {
            monitor = &m;
            break;
        }
    }
    if (monitor == nullptr) {
        // Starting at zero with a strict comparison leaves out monitors the frame does not touch,
        // and gives a tie to the one listed first.
        double most = 0.0;
        for (const Rect& m : monitors) {
            if (const double overlap = area(intersection(m, frame)); overlap > most) {
                most = overlap;
                monitor = &m;
            }
        }
    }
    if (monitor == nullptr) {
        return std::nullopt;
    }
    if (workArea) {
        // A work area of 3840x1053 at (0, 27) and a monitor of 1920x1080 at (1920, 0) give
        // 1920x1053 at (1920, 27).
        if (auto both = intersection(*monitor, *workArea)) {
            return both;
        }
    }
    return *monitor;
}

std::optional<Maximized> maximizedByGeometry(std::optional<Maximized> claimed, const Rect& frame,
                                             const std::vector<Rect>& monitors,
                                             const std::optional<Rect>& workArea) {
    if (!claimed) {
        return std::nullopt;
    }
    const auto work = workAreaOf(frame, monitors, workArea);
    if (!work) {
        return claimed;
    }
    // With a 1920x1050 work area and both ways claimed, a 960x1050 frame fails the width test (960
    // < 1728) but passes the height test (1050 >= 945), so the answer is vertically.
    const bool horizontally =
        *claimed != Maximized::vertically && width(frame) >= spanned * width(*work);
    const bool vertically =
        *claimed != Maximized::horizontally && height(frame) >= spanned * height(*work);
    if (horizontally && vertically) {
        return Maximized::both;
    }
    if (horizontally) {
        return Maximized::horizontally;
    }
    if (vertically) {
        return Maximized::vertically;
    }
    return std::nullopt;
}

} // namespace kelvane::x11
