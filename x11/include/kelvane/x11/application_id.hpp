// How an X11 client names its application: the text X11WindowSystem reports as a window's
// bundle identifier. Anything else that names applications (the list of applications a user can
// exclude) uses the same rule, so an exclusion always matches the windows it is meant for.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>

namespace kelvane::x11 {

// The length, in 32-bit units, to ask for when reading the three properties below.
inline constexpr std::uint32_t applicationIDPropertyLongs = 16 * 1024 / 4;

// _GTK_APPLICATION_ID, else _KDE_NET_WM_DESKTOP_FILE (both UTF8_STRING), else the class half of
// WM_CLASS (Latin-1); always valid UTF-8, empty when the client names none. Any reply may be
// null.
std::string applicationID(const xcb_get_property_reply_t* gtkApplicationID,
                          const xcb_get_property_reply_t* kdeDesktopFile,
                          const xcb_get_property_reply_t* wmClass, xcb_atom_t utf8String);

} // namespace kelvane::x11
