#include "drawing/readable_colour.hpp"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kelvane {
namespace {

double channel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

// Rounded to the 8 bits a screen shows, so the contrast that was checked is the one drawn.
QColor blend(const QColor& from, const QColor& to, double towards) {
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    const auto mix = [towards](int x, int y) {
        return static_cast<int>(std::lround(x + (y - x) * towards));
    };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mutedText(const QColor& text, const QColor& background, double minimum) {
    const QColor solidBackground = background.toRgb();
    const QColor solidText = blend(solidBackground, text, text.alphaF());
    // Where even the text itself is not readable there is nothing to mute.
    if (contrastRatio(solidText, solidBackground) <= minimum) {
        return solidText;
    }
    // The most muted blend that still reads; contrast falls steadily towards the background.
    double readable = 0.0;
    double unreadable = 1.0;
    for (int step = 0; step < 20; ++step) {
        const double middle = (readable + unreadable) / 2;
        if (contrastRatio(blend(solidText, solidBackground, middle), solidBackground) >= minimum) {
            readable = middle;
        } else {
            unreadable = middle;
        }
    }
    return blend(solidText, solidBackground, readable);
}

void makeDisabledTextReadable(QWidget& widget) {
    QPalette palette = widget.palette();
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        const QColor text = palette.color(QPalette::Active, role);
        // Muted against the background nearer the text, it reads on the other one too.
        const QColor& nearer =
            contrastRatio(text, window) < contrastRatio(text, base) ? window : base;
        palette.setColor(QPalette::Disabled, role, mutedText(text, nearer));
    }
    // Styles that etch greyed text draw it twice, offset in the light colour; once is enough.
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    widget.setPalette(palette);
}

} // namespace kelvane
