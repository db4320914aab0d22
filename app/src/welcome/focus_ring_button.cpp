/*
 * Lets the style paint the button first, then strokes a rounded ring over it while the button has
 * focus.
 */
#include "welcome/focus_ring_button.hpp"

#include "welcome/welcome_style.hpp"

#include <QPainter>

namespace kelvane {

FocusRingButton::FocusRingButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent) {}

void FocusRingButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    constexpr qreal ring = 2.0;
    painter.setPen(QPen(welcome_style::accent(palette()), ring));
    painter.setBrush(Qt::NoBrush);
    // The pen straddles its path, so an inset of half its width (1 of 2) keeps the whole ring
    // inside the widget.
    const qreal inset = ring / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 4, 4);
}

} // namespace kelvane
