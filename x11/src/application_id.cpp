/*
 * Tries the replies in order of preference and returns the first that yields text, so a later
 * property counts only when the earlier ones give none.
 */
#include "kelvane/x11/application_id.hpp"

#include "x11_properties.hpp"

namespace kelvane::x11 {

// 4096 units of four bytes make 16384 bytes; changing one limit alone stops the build.
static_assert(applicationIDPropertyLongs * 4 == maxTextBytes);

std::string applicationID(const xcb_get_property_reply_t* gtkApplicationID,
                          const xcb_get_property_reply_t* kdeDesktopFile,
                          const xcb_get_property_reply_t* wmClass, xcb_atom_t utf8String) {
    if (auto id = utf8Text(gtkApplicationID, utf8String)) {
        return std::move(*id);
    }
    if (auto file = utf8Text(kdeDesktopFile, utf8String)) {
        return std::move(*file);
    }
    if (auto cls = wmClassClass(wmClass)) {
        return std::move(*cls);
    }
    return {};
}

} // namespace kelvane::x11
