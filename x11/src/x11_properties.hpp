// Reading window properties that any client may have set to anything: every decoder checks the
// type and format it expects and gives nothing for a property that does not match.
#pragma once

#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::x11 {

// Titles and ids longer than this are cut (at a character boundary); a few kilobytes already
// name any real window.
inline constexpr std::uint32_t maxTextBytes = 16 * 1024;

// ISO 8859-1 bytes as UTF-8.
std::string latin1ToUTF8(std::string_view bytes);

// The 32-bit items of a property of the given type, empty for any other type or format.
std::span<const std::uint32_t> cardinals(const xcb_get_property_reply_t* reply, xcb_atom_t type);
std::optional<std::uint32_t> firstCardinal(const xcb_get_property_reply_t* reply, xcb_atom_t type);

// The bytes of a format-8 property of the given type, up to its first NUL.
std::optional<std::string_view> bytes8(const xcb_get_property_reply_t* reply, xcb_atom_t type);

// A UTF8_STRING property as valid UTF-8; absent for another type or an empty value.
std::optional<std::string> utf8Text(const xcb_get_property_reply_t* reply, xcb_atom_t utf8);

// The NUL-separated texts of a format-8 property of the given type (a list such as
// _NET_DESKTOP_NAMES), at most `most`, each as valid UTF-8.
std::vector<std::string> textList(const xcb_get_property_reply_t* reply, xcb_atom_t type,
                                  std::size_t most);

// WM_NAME in any of its encodings: STRING (Latin-1), UTF8_STRING, COMPOUND_TEXT (read as its
// Latin-1 part, which is all most clients put there).
std::optional<std::string> icccmText(const xcb_get_property_reply_t* reply, xcb_atom_t utf8,
                                     xcb_atom_t compoundText);

// The class half of WM_CLASS ("instance\0class\0"); absent when missing or empty.
std::optional<std::string> wmClassClass(const xcb_get_property_reply_t* reply);

} // namespace kelvane::x11
