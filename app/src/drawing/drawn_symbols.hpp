// Kelvane's own drawings of its symbols, for platforms without the macOS system symbols.
#pragma once

#include "drawing/symbol.hpp"

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace kelvane {

// The symbol in one colour on a transparent square `pixels` wide.
QPixmap drawSymbol(Symbol symbol, int pixels, const QColor& color);

// The menu-bar (tray) icon: the symbol on a coloured badge, readable on light and dark panels.
QIcon drawnMenuBarIcon(Symbol symbol);

} // namespace kelvane
