// Text that reads as secondary or not clickable and is still readable: the contrast rule of
// accessibility guidelines (relative luminance, at least 4.5:1 for text) applied to a colour.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace kelvane {

inline constexpr double readableContrast = 4.5;

// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// `text` blended towards `background` as far as the text stays readable: muted, never below
// `minimum`. Translucent colours are first laid over the background.
QColor mutedText(const QColor& text, const QColor& background, double minimum = readableContrast);

// Greyed text in the widget (a disabled menu item, a disabled label) in the muted colour, so
// that what cannot be clicked still reads. Styles draw behind text in the window or the base
// colour (a menu in Fusion: the base); the colour reads on both.
void makeDisabledTextReadable(QWidget& widget);

} // namespace kelvane
