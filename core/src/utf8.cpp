/*
 * Reads text as a run of UTF-8 sequences. firstUTF8Sequence judges the bytes at the front, and the
 * two functions after it drop the length it answers and go on with the rest. Their loops end
 * because that length is at least 1 for any text that isn't empty, malformed or not.
 */
#include "kelvane/utf8.hpp"

namespace kelvane {
namespace {

struct LeadByte {
    std::size_t continuationBytes = 0; // 0: not a lead byte
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
};

// The ranges of well-formed UTF-8; the narrow second-byte ranges exclude overlong forms,
// surrogates and code points past U+10FFFF.
LeadByte leadByte(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) {
        return {1};
    }
    if (b == 0xE0) {
        return {2, 0xA0, 0xBF};
    }
    if (b == 0xED) {
        return {2, 0x80, 0x9F};
    }
    // E0 and ED fall in this range too, so their narrower cases have to come first.
    if (b >= 0xE1 && b <= 0xEF) {
        return {2};
    }
    if (b == 0xF0) {
        return {3, 0x90, 0xBF};
    }
    if (b >= 0xF1 && b <= 0xF3) {
        return {3};
    }
    if (b == 0xF4) {
        return {3, 0x80, 0x8F};
    }
    return {};
}

} // namespace

UTF8Sequence firstUTF8Sequence(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x80) {
        return {1, true};
    }
    const LeadByte lead = leadByte(first);
    std::size_t length = 1;
    // Stops before the first byte that doesn't fit, so that byte is read afresh as a possible
    // lead. For E2 82 41 the length ends at 2 where 3 were needed: malformed, and 41 survives as
    // "A".
    while (length <= lead.continuationBytes && length < text.size()) {
        const auto c = static_cast<unsigned char>(text[length]);
        const unsigned char lo = length == 1 ? lead.secondMin : 0x80;
        const unsigned char hi = length == 1 ? lead.secondMax : 0xBF;
        if (c < lo || c > hi) {
            break;
        }
        ++length;
    }
    return {length, lead.continuationBytes > 0 && length == lead.continuationBytes + 1};
}

std::string sanitizedUTF8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const UTF8Sequence sequence = firstUTF8Sequence(bytes);
        if (sequence.wellFormed) {
            out.append(bytes.substr(0, sequence.length));
        } else {
            // One replacement stands for the whole malformed piece, be it one byte or three.
            out.append(replacementCharacter);
        }
        bytes.remove_prefix(sequence.length);
    }
    return out;
}

bool isWellFormedUTF8(std::string_view text) {
    while (!text.empty()) {
        const UTF8Sequence sequence = firstUTF8Sequence(text);
        if (!sequence.wellFormed) {
            return false;
        }
        text.remove_prefix(sequence.length);
    }
    return true;
}

} // namespace kelvane
