// UTF-8 validity, for text that comes from outside (window properties, names) and for the
// layout writer, which must only ever write valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvane {

// The length of the well-formed UTF-8 sequence at the start of the text (RFC 3629: no
// overlong forms, no surrogates, nothing past U+10FFFF); 0 when it is ill-formed or empty.
std::size_t utf8SequenceLength(std::string_view text);

// The text with every byte that starts no well-formed sequence replaced by U+FFFD.
std::string sanitizedUTF8(std::string_view bytes);

inline constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

} // namespace kelvane
