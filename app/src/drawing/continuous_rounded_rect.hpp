// A rounded rectangle whose corners blend into the sides with continuous curvature (a
// "squircle" corner), as the macOS toolkit draws them, instead of circular arcs.
#pragma once

#include <QPainterPath>
#include <QRectF>

namespace kelvane {

QPainterPath continuousRoundedRect(const QRectF& rect, double radius);

} // namespace kelvane
