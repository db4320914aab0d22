// The welcome window's type styles and colours, after the macOS text styles it is designed
// in, scaled from the platform's base font so they also fit a Linux desktop.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace kelvane::welcome_style {

QFont title2();   // the headline: larger, semibold
QFont headline(); // point titles: base size, semibold
QFont body();     // point symbols: base size, medium
QFont callout();  // the waiting hint: a little smaller than the base

QColor secondary(const QPalette& palette);
QColor accent(const QPalette& palette);
QColor green();
QColor warningYellow();

// Draws the widget's text in the secondary colour.
void makeSecondary(QWidget* widget);

} // namespace kelvane::welcome_style
