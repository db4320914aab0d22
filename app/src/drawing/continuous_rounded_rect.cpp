#include "drawing/continuous_rounded_rect.hpp"

#include <algorithm>

namespace kelvane {

QPainterPath continuousRoundedRect(const QRectF& r, double radius) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const double limit = std::min(r.width(), r.height()) / 2;
    // The curve starts this much further along each side than a circular corner would, and
    // its control points sit closer to the corner, which keeps the curvature continuous.
    const double extent = std::min(radius * 1.28, limit);
    const double pull = extent * 0.64;
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    path.moveTo(l + extent, t);
    path.lineTo(rt - extent, t);
    path.cubicTo(rt - extent + pull, t, rt, t + extent - pull, rt, t + extent);
    path.lineTo(rt, b - extent);
    path.cubicTo(rt, b - extent + pull, rt - extent + pull, b, rt - extent, b);
    path.lineTo(l + extent, b);
    path.cubicTo(l + extent - pull, b, l, b - extent + pull, l, b - extent);
    path.lineTo(l, t + extent);
    path.cubicTo(l, t + extent - pull, l + extent - pull, t, l + extent, t);
    path.closeSubpath();
    return path;
}

} // namespace kelvane
