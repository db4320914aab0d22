/*
 * Maps each symbol to a fixed string literal through a switch without a default, so a compiler's
 * switch warning can point out an enumerator added without a name.
 */
#include "drawing/symbol.hpp"

namespace kelvane {

const char* systemSymbolName(Symbol symbol) {
    switch (symbol) {
    case Symbol::windowsOnRectangle:
        return "macwindow.on.rectangle";
    case Symbol::warningTriangle:
        return "exclamationmark.triangle";
    case Symbol::warningTriangleFill:
        return "exclamationmark.triangle.fill";
    case Symbol::handRaised:
        return "hand.raised";
    case Symbol::lock:
        return "lock";
    case Symbol::moonZzz:
        return "moon.zzz";
    case Symbol::checkmarkCircleFill:
        return "checkmark.circle.fill";
    case Symbol::circleDotted:
        return "circle.dotted";
    }
    // Reached only by a value that is no enumerator.
    return "";
}

} // namespace kelvane
