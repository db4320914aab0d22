/*
 * Derives fonts from the application font and text colours from a palette, both read at each call.
 * A widget keeps what it was given until it is styled again.
 */
#include "welcome/welcome_style.hpp"

#include <QApplication>

namespace kelvane::welcome_style {

namespace {

QFont scaled(double factor, QFont::Weight weight) {
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

} // namespace

// macOS sizes: body 13, title 2 17, callout 12.
QFont title2() {
    return scaled(17.0 / 13.0, QFont::DemiBold);
}
QFont headline() {
    return scaled(1.0, QFont::DemiBold);
}
QFont body() {
    return scaled(1.0, QFont::Medium);
}
QFont callout() {
    return scaled(12.0 / 13.0, QFont::Normal);
}

QColor secondary(const QPalette& palette) {
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(0.62f);
    return color;
}

QColor accent(const QPalette& palette) {
    return palette.color(QPalette::Highlight);
}

QColor green() {
    return QColor(52, 199, 89);
}

QColor warningYellow() {
    return QColor(255, 204, 0);
}

// The secondary alpha is set, not multiplied, so a second call does not fade the text further.
// Setting a colour without naming a group covers the disabled state as well.
void makeSecondary(QWidget* widget) {
    QPalette palette = widget->palette();
    const QColor color = secondary(palette);
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

} // namespace kelvane::welcome_style
