// Rectangles in the global display space: origin at the top-left corner of the main display,
// x to the right, y downwards, in points. The operations follow the Core Graphics functions of
// the same role, so the macOS layer converts at its boundary without changing any meaning.
#pragma once

#include <cmath>

namespace kelvane {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Equality is exact, with no tolerance; tolerances belong to the window matcher.
struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(Point at, Size extent) : origin(at), size(extent) {}
    Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}

    friend bool operator==(const Rect&, const Rect&) = default;
};

// A negative size counts as its normalised form in every operation below.
inline double width(const Rect& r) {
    return std::fabs(r.size.width);
}
inline double height(const Rect& r) {
    return std::fabs(r.size.height);
}
inline double minX(const Rect& r) {
    return r.size.width < 0 ? r.origin.x + r.size.width : r.origin.x;
}
inline double minY(const Rect& r) {
    return r.size.height < 0 ? r.origin.y + r.size.height : r.origin.y;
}
inline double maxX(const Rect& r) {
    return minX(r) + width(r);
}
inline double maxY(const Rect& r) {
    return minY(r) + height(r);
}
inline double midX(const Rect& r) {
    return minX(r) + width(r) / 2;
}
inline double midY(const Rect& r) {
    return minY(r) + height(r) / 2;
}

// Left and top edges are inside, right and bottom edges outside; an empty rectangle holds nothing.
inline bool contains(const Rect& r, Point p) {
    return minX(r) <= p.x && p.x < maxX(r) && minY(r) <= p.y && p.y < maxY(r);
}

// The smallest rectangle with whole-number edges that contains r.
inline Rect integral(const Rect& r) {
    const double x = std::floor(minX(r));
    const double y = std::floor(minY(r));
    return Rect(x, y, std::ceil(maxX(r)) - x, std::ceil(maxY(r)) - y);
}

} // namespace kelvane
