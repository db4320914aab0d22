/*
 * Looks up `_AXUIElementGetWindow` on first use; concurrent callers wait for that one lookup.
 */
#include "kelvane/mac/mac_platform.hpp"

namespace kelvane {

FunctionAddress MacPlatform::windowNumberFunction() {
    std::call_once(windowNumberLookup_,
                   [this] { windowNumberFunction_ = findFunction("_AXUIElementGetWindow"); });
    return windowNumberFunction_;
}

} // namespace kelvane
