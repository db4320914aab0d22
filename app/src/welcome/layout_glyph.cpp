/*
 * Computes five rounded shapes from the canvas size, then paints them in array order: outlines for
 * the displays, translucent fills for the windows. The displays scale with the canvas, while the
 * margins and gaps between shapes are partly fixed pixels.
 */
#include "welcome/layout_glyph.hpp"

#include "drawing/continuous_rounded_rect.hpp"
#include "welcome/welcome_style.hpp"

#include <QPainter>
#include <QPalette>

namespace kelvane {

std::array<GlyphShape, 5> layoutGlyphShapes(double w, double h) {
    using Paint = GlyphShape::Paint;
    const QRectF display1(0, 0.22 * h, 0.36 * w, 0.56 * h);
    const QRectF display2(0.42 * w, 0, 0.58 * w, 0.86 * h);
    const QRectF windowA = display1.adjusted(4, 4, -4, -4);
    // On the 64 by 48 canvas display 2 spans x 26.88 to 64, so this window runs from 30.88 to
    // about 51.3.
    const QRectF windowB(display2.x() + 4, display2.y() + 4, 0.55 * display2.width(),
                         display2.height() - 8);
    // Starts 3 after window B ends, at about 54.3. The 11 taken off the width is the 7 of the
    // offset plus a right margin of 4, so it ends at 60.
    const QRectF windowC(display2.x() + 0.55 * display2.width() + 7, display2.y() + 4,
                         0.45 * display2.width() - 11, 0.5 * display2.height());
    return {{
        {display1, 4, Paint::strokedSecondary},
        {display2, 4, Paint::strokedSecondary},
        {windowA, 2, Paint::filledAccent},
        {windowB, 2, Paint::filledAccent},
        {windowC, 2, Paint::filledAccent},
    }};
}

LayoutGlyph::LayoutGlyph(QWidget* parent) : QWidget(parent) {
    setFixedSize(width, height);
    setAttribute(Qt::WA_TranslucentBackground);
}

void LayoutGlyph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    // The window's own secondary and accent colours, so the glyph matches the text beside it.
    const QColor secondary = welcome_style::secondary(pal);
    QColor accent = welcome_style::accent(pal);
    // Multiplies rather than replaces the alpha, so an accent that is already translucent stays
    // proportionally so.
    accent.setAlphaF(static_cast<float>(accent.alphaF() * glyphFillOpacity));
    // The class's static width and height hide QWidget's methods, hence the qualified calls.
    for (const GlyphShape& shape : layoutGlyphShapes(QWidget::width(), QWidget::height())) {
        const QPainterPath path = continuousRoundedRect(shape.rect, shape.cornerRadius);
        if (shape.paint == GlyphShape::Paint::strokedSecondary) {
            p.strokePath(path, QPen(secondary, glyphLineWidth));
        } else {
            p.fillPath(path, accent);
        }
    }
}

} // namespace kelvane
