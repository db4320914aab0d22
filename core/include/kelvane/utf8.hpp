// UTF-8 validity, for text that comes from outside (window properties, names, kernel values)
// and for the layout writer, which must only ever write valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvane {

// The sequence at the start of a text: a well-formed character (RFC 3629: no overlong forms,
// no surrogates, nothing past U+10FFFF) or, when there is none, the maximal ill-formed subpart
// there (the longest start of a well-formed sequence, at least one byte). Length 0 only for an
// empty text.
struct UTF8Sequence {
    std::size_t length = 0;
    bool wellFormed = false;
};
UTF8Sequence firstUTF8Sequence(std::string_view text);

// The text with every well-formed character kept and each maximal ill-formed subpart replaced
// by one U+FFFD, as the platforms' own string decoders do: "\xE2\x82" (a cut-off euro sign) is
// one replacement character, and a bad byte never swallows the good ones after it.
std::string sanitizedUTF8(std::string_view bytes);

// Whether the whole text is well-formed UTF-8, for input that is refused rather than cleaned.
bool isWellFormedUTF8(std::string_view text);

inline constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

} // namespace kelvane
