/*
 * Draws symbols with QPainter in a fixed 24-unit square, with the painter scaled to the wanted
 * pixels. drawSymbol prepares a transparent pixmap and hands its painter to the symbol's routine,
 * which sets its own pens and brushes. Routines that cut holes switch the painter to Clear, which
 * erases to transparent, and back to SourceOver afterwards. drawnMenuBarIcon lays such a finished
 * pixmap on a badge at several sizes.
 */
#include "drawing/drawn_symbols.hpp"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <numbers>

namespace kelvane {

namespace {

// Every symbol is drawn on a 24-unit square and scaled to the size asked for.
constexpr double units = 24.0;

QPen strokePen(const QColor& color, double width = 1.8) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Closed, so the apex gets a round join like the other corners. With the 1.8 pen the outline
// reaches 0.9 further out, from 0.6 to 23.4 across, still inside the square.
QPainterPath trianglePath() {
    QPainterPath path;
    path.moveTo(12, 2.5);
    path.lineTo(22.5, 20.5);
    path.lineTo(1.5, 20.5);
    path.closeSubpath();
    return path;
}

void drawExclamation(QPainter& p, const QColor& color) {
    p.setPen(strokePen(color, 2.2));
    p.drawLine(QPointF(12, 8.5), QPointF(12, 13.5));
    // Filled without a pen, so the dot keeps its radius of 1.3; the 2.2 pen would add 1.1 to it.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(12, 17.2), 1.3, 1.3);
}

void drawWindowsOnRectangle(QPainter& p, const QColor& color) {
    p.setPen(strokePen(color));
    p.setBrush(Qt::NoBrush);
    // The display behind, then a window in front with its title bar.
    p.drawRoundedRect(QRectF(7, 3, 15, 12), 2, 2);
    QPainterPath front;
    front.addRoundedRect(QRectF(2, 8.5, 14, 12), 2, 2);
    // Erases the rear outline where the front window covers it. SourceOver has to be back before
    // the front is stroked, or its outline would be erased too.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillPath(front, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawPath(front);
    p.drawLine(QPointF(2, 12), QPointF(16, 12));
}

void drawHand(QPainter& p, const QColor& color) {
    p.setPen(strokePen(color, 1.6));
    p.setBrush(Qt::NoBrush);
    // Four fingers, a thumb and the palm, as one outline of rounded strokes.
    const std::array<QRectF, 4> fingers = {QRectF(6.5, 5, 2.8, 10), QRectF(9.6, 2.5, 2.8, 12),
                                           QRectF(12.7, 3.2, 2.8, 11.5),
                                           QRectF(15.8, 5.5, 2.8, 9.5)};
    for (const QRectF& finger : fingers) {
        p.drawRoundedRect(finger, 1.4, 1.4);
    }
    // Left open at the top, where the fingers are: it runs from the first finger's left edge at
    // 6.5 round to the last one's right edge at 15.8 + 2.8 = 18.6.
    QPainterPath palm;
    palm.moveTo(6.5, 12);
    palm.lineTo(6.5, 16);
    palm.cubicTo(6.5, 20, 9, 22, 12.5, 22);
    palm.cubicTo(16, 22, 18.6, 19.5, 18.6, 15.5);
    palm.lineTo(18.6, 12.5);
    p.drawPath(palm);
    QPainterPath thumb;
    thumb.moveTo(6.5, 16);
    thumb.lineTo(4.2, 13.2);
    thumb.cubicTo(3.2, 12, 1.8, 13, 2.8, 14.5);
    thumb.lineTo(7.5, 20.5);
    p.drawPath(thumb);
}

void drawLock(QPainter& p, const QColor& color) {
    p.setPen(strokePen(color));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(7.5, 11);
    shackle.lineTo(7.5, 7.5);
    // Qt counts angles anticlockwise from three o'clock, so 180 starts at the left end (7.5, 7.5)
    // and -180 sweeps clockwise over the top to (16.5, 7.5).
    shackle.arcTo(QRectF(7.5, 3, 9, 9), 180, -180);
    shackle.lineTo(16.5, 11);
    p.drawPath(shackle);
    p.drawRoundedRect(QRectF(4.5, 11, 15, 10.5), 2.2, 2.2);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(12, 16.2), 1.5, 1.5);
}

void drawMoonZzz(QPainter& p, const QColor& color) {
    QPainterPath disc;
    disc.addEllipse(QPointF(10, 14), 8, 8);
    QPainterPath bite;
    bite.addEllipse(QPointF(14.5, 10), 7, 7);
    p.setPen(strokePen(color, 1.6));
    p.setBrush(Qt::NoBrush);
    // Taking the upper-right circle out of the disc leaves a crescent open towards the letters.
    p.drawPath(disc.subtracted(bite));
    // Two small z's above the crescent.
    auto z = [&](double x, double y, double s) {
        QPainterPath path;
        path.moveTo(x, y);
        path.lineTo(x + s, y);
        path.lineTo(x, y + s);
        path.lineTo(x + s, y + s);
        p.drawPath(path);
    };
    p.setPen(strokePen(color, 1.3));
    z(15.5, 2.5, 3.5);
    z(20, 7.5, 2.5);
}

void drawCheckmarkCircleFill(QPainter& p, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    // Under Clear only the stroke's shape counts, not its colour: the tick becomes a hole in the
    // disc.
    p.setPen(strokePen(Qt::transparent, 2.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath check;
    check.moveTo(7.2, 12.4);
    check.lineTo(10.6, 15.8);
    check.lineTo(16.8, 8.6);
    p.drawPath(check);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void drawCircleDotted(QPainter& p, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    constexpr int dots = 12;
    for (int i = 0; i < dots; ++i) {
        // Steps of 30 degrees; y grows downwards, so i = 0 is at (21, 12) and i = 3 at (12, 21),
        // the bottom.
        const double angle = 2 * std::numbers::pi * i / dots;
        p.drawEllipse(QPointF(12 + 9 * std::cos(angle), 12 + 9 * std::sin(angle)), 1.2, 1.2);
    }
}

void drawWarning(QPainter& p, const QColor& color, bool filled) {
    if (filled) {
        p.setPen(strokePen(color, 1.2));
        p.setBrush(color);
        p.drawPath(trianglePath());
        // The mark is cut out, so it shows whatever lies beneath.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        // drawExclamation sets pen and brush but leaves the composition mode alone, so the Clear
        // set here applies to both its line and its dot.
        drawExclamation(p, Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    }
    p.setPen(strokePen(color));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trianglePath());
    drawExclamation(p, color);
}

} // namespace

QPixmap drawSymbol(Symbol symbol, int pixels, const QColor& color) {
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale along with the coordinates: at 48 pixels a unit is 2 pixels and the 1.8 pen
    // draws 3.6 wide.
    p.scale(pixels / units, pixels / units);
    switch (symbol) {
    case Symbol::windowsOnRectangle:
        drawWindowsOnRectangle(p, color);
        break;
    case Symbol::warningTriangle:
        drawWarning(p, color, false);
        break;
    case Symbol::warningTriangleFill:
        drawWarning(p, color, true);
        break;
    case Symbol::handRaised:
        drawHand(p, color);
        break;
    case Symbol::lock:
        drawLock(p, color);
        break;
    case Symbol::moonZzz:
        drawMoonZzz(p, color);
        break;
    case Symbol::checkmarkCircleFill:
        drawCheckmarkCircleFill(p, color);
        break;
    case Symbol::circleDotted:
        drawCircleDotted(p, color);
        break;
    }
    return pixmap;
}

QIcon drawnMenuBarIcon(Symbol symbol) {
    const bool warning = symbol == Symbol::warningTriangle || symbol == Symbol::warningTriangleFill;
    const QColor badge = warning ? QColor(0xE8, 0xA3, 0x17) : QColor(0x2D, 0x6C, 0xDF);
    const QColor glyph = warning ? QColor(0x20, 0x20, 0x20) : QColor(Qt::white);
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(badge);
        const double radius = size * 0.22;
        p.drawRoundedRect(QRectF(0, 0, size, size), radius, radius);
        // For size 16, 12.48 rounds to 12 and the offset is 2. For size 22 the glyph is 17, and
        // the odd pixel of the 5 left over falls to the right and bottom.
        const int inner = static_cast<int>(std::lround(size * 0.78));
        const int offset = (size - inner) / 2;
        // Drawn in a pixmap of its own, so Clear cuts only the glyph and the badge colour shows
        // through its holes.
        p.drawPixmap(offset, offset, drawSymbol(symbol, inner, glyph));
        // Painting has to end before the icon takes the pixmap.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace kelvane
