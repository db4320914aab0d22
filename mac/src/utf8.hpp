// Turning bytes that should be UTF-8 into valid UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace kelvane {

// Valid sequences are kept; each maximal ill-formed subpart becomes U+FFFD, the substitution
// the Unicode standard recommends, so one bad byte never swallows the good ones after it.
std::string decodeUTF8Lossy(std::string_view bytes);

} // namespace kelvane
