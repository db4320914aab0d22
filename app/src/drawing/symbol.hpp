// The small pictures the menu-bar icon and the welcome window show. On macOS each is the system
// symbol of the same name; elsewhere Kelvane draws its own (drawn_symbols.hpp).
#pragma once

namespace kelvane {

enum class Symbol {
    windowsOnRectangle, // the menu-bar icon with access
    warningTriangle,    // the menu-bar icon without access
    warningTriangleFill,
    handRaised,
    lock,
    moonZzz,
    checkmarkCircleFill,
    circleDotted,
};

// The macOS system symbol name, e.g. "macwindow.on.rectangle".
const char* systemSymbolName(Symbol symbol);

} // namespace kelvane
