/*
 * Decodes raw property replies into numbers and UTF-8 text. Each decoder checks type and format
 * before it touches the value, and the text decoders then stop at NULs, repair or convert the
 * encoding, and allow for a value the server cut short, which a non-zero bytes_after reveals.
 * cardinals and bytes8 return views into the reply, so the reply must outlive them; the decoders
 * that return strings hand out copies.
 */
#include "x11_properties.hpp"

#include "kelvane/utf8.hpp"

#include <algorithm>

namespace kelvane::x11 {

namespace {

// XCB_ATOM_NONE is refused as a wanted type because the server reports that same type for a
// property that does not exist.
bool isType(const xcb_get_property_reply_t* reply, xcb_atom_t type, std::uint8_t format) {
    return reply != nullptr && type != XCB_ATOM_NONE && reply->type == type &&
           reply->format == format;
}

} // namespace

std::string latin1ToUTF8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the ASCII test below
        // without this cast.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // Two bytes are enough for the rest of Latin-1: 0xE9 becomes 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::span<const std::uint32_t> cardinals(const xcb_get_property_reply_t* reply, xcb_atom_t type) {
    if (!isType(reply, type, 32)) {
        return {};
    }
    const int length = xcb_get_property_value_length(reply);
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    // The length is in bytes, so 16 bytes make four items.
    return {data, static_cast<std::size_t>(std::max(length, 0)) / 4};
}

std::optional<std::uint32_t> firstCardinal(const xcb_get_property_reply_t* reply, xcb_atom_t type) {
    const auto items = cardinals(reply, type);
    if (items.empty()) {
        return std::nullopt;
    }
    return items.front();
}

std::optional<std::string_view> bytes8(const xcb_get_property_reply_t* reply, xcb_atom_t type) {
    if (!isType(reply, type, 8)) {
        return std::nullopt;
    }
    const int length = xcb_get_property_value_length(reply);
    std::string_view value(static_cast<const char*>(xcb_get_property_value(reply)),
                           static_cast<std::size_t>(std::max(length, 0)));
    // Without a NUL, find gives npos and the whole value is kept.
    return value.substr(0, value.find('\0'));
}

namespace {

// Cuts a partial character off the end of a value the server truncated for us.
std::string_view withoutCutCharacter(std::string_view s, const xcb_get_property_reply_t* reply) {
    if (reply->bytes_after == 0) {
        return s;
    }
    // Walks back over trailing continuation bytes (10xxxxxx) until s[start - 1] is the byte that
    // should lead the last character.
    std::size_t start = s.size();
    while (start > 0 && s.size() - start < 4 &&
           (static_cast<unsigned char>(s[start - 1]) & 0xC0) == 0x80) {
        --start;
    }
    // Only continuation bytes were found, with no lead to measure against; the value goes on
    // unchanged to sanitizedUTF8.
    if (start == 0) {
        return s;
    }
    const auto lead = static_cast<unsigned char>(s[start - 1]);
    // The lead byte tells how long its character should be. For "a" followed by 0xE2 0x82,
    // expected is 3 and present is 2, so both bytes go and "a" remains.
    const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::size_t present = s.size() - start + 1;
    return present < expected ? s.substr(0, start - 1) : s;
}

} // namespace

std::optional<std::string> utf8Text(const xcb_get_property_reply_t* reply, xcb_atom_t utf8) {
    const auto value = bytes8(reply, utf8);
    if (!value || value->empty()) {
        return std::nullopt;
    }
    // The cut character has to go first, while its bytes are still as the server sent them;
    // sanitizing then deals with whatever else is invalid.
    return sanitizedUTF8(withoutCutCharacter(*value, reply));
}

std::vector<std::string> textList(const xcb_get_property_reply_t* reply, xcb_atom_t type,
                                  std::size_t most) {
    std::vector<std::string> texts;
    if (!isType(reply, type, 8)) {
        return texts;
    }
    const int length = xcb_get_property_value_length(reply);
    std::string_view rest(static_cast<const char*>(xcb_get_property_value(reply)),
                          static_cast<std::size_t>(std::max(length, 0)));
    // A value cut short by the server ends in a text that is only partly there: left out.
    while (!rest.empty() && texts.size() < most) {
        // In a complete value the last text may lack its NUL: "a\0b" gives "a" and "b". An empty
        // text between two NULs is kept, so later texts keep their positions in the list.
        const std::size_t end = rest.find('\0');
        if (end == std::string_view::npos && reply->bytes_after != 0) {
            break;
        }
        texts.push_back(sanitizedUTF8(rest.substr(0, end)));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return texts;
}

std::optional<std::string> icccmText(const xcb_get_property_reply_t* reply, xcb_atom_t utf8,
                                     xcb_atom_t compoundText) {
    if (reply == nullptr || reply->format != 8) {
        return std::nullopt;
    }
    if (reply->type == utf8) {
        return utf8Text(reply, utf8);
    }
    // A compoundText of XCB_ATOM_NONE means that encoding cannot be recognised, which leaves
    // STRING as the only type accepted here.
    if (reply->type != XCB_ATOM_STRING &&
        (compoundText == XCB_ATOM_NONE || reply->type != compoundText)) {
        return std::nullopt;
    }
    const auto value = bytes8(reply, reply->type);
    if (!value || value->empty()) {
        return std::nullopt;
    }
    // Each Latin-1 byte is a whole character, so a value cut short needs no trimming here.
    if (reply->type == XCB_ATOM_STRING) {
        return latin1ToUTF8(*value);
    }
    // Compound text: keep its printable Latin-1 part and drop the escape sequences that switch
    // character sets, which no decoder here could honour.
    std::string plain;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const auto c = static_cast<unsigned char>((*value)[i]);
        // Skips ESC, any intermediate bytes below 0x30 and, through the loop's own increment, the
        // final byte: 0x1B 0x2D 0x41 "Hi" leaves "Hi". The bounds check ends the scan when the
        // value stops in the middle of a sequence.
        if (c == 0x1B) {
            ++i;
            while (i < value->size() && static_cast<unsigned char>((*value)[i]) < 0x30) {
                ++i;
            }
            continue;
        }
        if (c == 0x9B) {
            continue;
        }
        plain += static_cast<char>(c);
    }
    return latin1ToUTF8(plain);
}

std::optional<std::string> wmClassClass(const xcb_get_property_reply_t* reply) {
    if (!isType(reply, XCB_ATOM_STRING, 8)) {
        return std::nullopt;
    }
    const int length = xcb_get_property_value_length(reply);
    std::string_view value(static_cast<const char*>(xcb_get_property_value(reply)),
                           static_cast<std::size_t>(std::max(length, 0)));
    // The first NUL ends the instance half, so "xterm\0XTerm\0" gives "XTerm". Without that NUL
    // there is no class half to return; the one after the class may be missing.
    const std::size_t nul = value.find('\0');
    if (nul == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view cls = value.substr(nul + 1);
    cls = cls.substr(0, cls.find('\0'));
    if (cls.empty()) {
        return std::nullopt;
    }
    return latin1ToUTF8(cls);
}

} // namespace kelvane::x11
