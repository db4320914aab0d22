/*
 * Copies well-formed UTF-8 through and writes U+FFFD for what is not. For each non-ASCII byte,
 * leadByte says how many bytes must follow and what range the second may have, and decodeUTF8Lossy
 * consumes bytes as long as they fit.
 */
#include "utf8.hpp"

#include <cstddef>

namespace kelvane {

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

struct LeadByte {
    int continuationBytes = 0; // 0: not a lead byte
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
};

// The ranges of well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
LeadByte leadByte(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) {
        return {1};
    }
    if (b == 0xE0) {
        // E0 80..9F would spell a code point below U+0800, which has a shorter form.
        return {2, 0xA0, 0xBF};
    }
    if (b == 0xED) {
        // ED A0 80 would be U+D800, the first surrogate.
        return {2, 0x80, 0x9F};
    }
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

std::string decodeUTF8Lossy(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            text += static_cast<char>(b);
            ++i;
            continue;
        }
        const LeadByte lead = leadByte(b);
        std::size_t end = i + 1;
        int accepted = 0;
        while (accepted < lead.continuationBytes && end < bytes.size()) {
            const auto c = static_cast<unsigned char>(bytes[end]);
            const unsigned char lo = accepted == 0 ? lead.secondMin : 0x80;
            const unsigned char hi = accepted == 0 ? lead.secondMax : 0xBF;
            if (c < lo || c > hi) {
                break;
            }
            ++accepted;
            ++end;
        }
        if (lead.continuationBytes > 0 && accepted == lead.continuationBytes) {
            text.append(bytes.substr(i, end - i));
        } else {
            text.append(replacementCharacter);
        }
        // `end` rests on the first byte that did not fit, which is then examined afresh: E2 82 41
        // gives one U+FFFD, then "A". It is at least i + 1, so the loop always advances.
        i = end;
    }
    return text;
}

} // namespace kelvane
