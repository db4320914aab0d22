/*
 * Builds the text keys and short digests that identify a display configuration or a window title.
 * Displays become descriptors, configurationKey joins these with '|', and configurationDigest
 * hashes the result. displaySetKey hashes the uuids alone, so moving or resizing a display leaves
 * it unchanged.
 */
#include "kelvane/keys.hpp"

#include "sha256.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kelvane {
namespace {

void appendInteger(std::string& out, double wholeValue) {
    // Display bounds are always finite and small; anything else saturates rather than crash.
    std::int64_t value = 0;
    if (std::isnan(wholeValue)) {
        // NaN fails both range comparisons below, so without this branch it would reach the cast,
        // which is undefined for it.
        value = 0;
    } else if (wholeValue >= 9223372036854775807.0) {
        // As a double the bound rounds up to 2^63, the first value an int64 cannot hold, so the
        // cast below stays in range.
        value = std::numeric_limits<std::int64_t>::max();
    } else if (wholeValue <= -9223372036854775808.0) {
        value = std::numeric_limits<std::int64_t>::min();
    } else {
        value = static_cast<std::int64_t>(wholeValue);
    }
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace

std::string shortDigest(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    const auto digest = detail::sha256(text);
    std::string out(16, '0');
    for (std::size_t i = 0; i < 8; ++i) {
        // High nibble first: byte 0xa7 becomes "a7", and eight bytes give 16 digits.
        out[2 * i] = hex[digest[i] >> 4];
        out[2 * i + 1] = hex[digest[i] & 0x0f];
    }
    return out;
}

std::string hashTitle(std::string_view title) {
    return title.empty() ? std::string() : shortDigest(title);
}

// A 1920x1080 frame at (1512, -200) gives uuid@1920x1080+1512+-200; the '+' stays before a
// negative coordinate.
std::string displayDescriptor(const DisplayInfo& display) {
    const Rect r = integral(display.frame);
    std::string out;
    out.reserve(display.uuid.size() + 32);
    out += display.uuid;
    out += '@';
    appendInteger(out, width(r));
    out += 'x';
    appendInteger(out, height(r));
    out += '+';
    appendInteger(out, minX(r));
    out += '+';
    appendInteger(out, minY(r));
    return out;
}

std::string configurationKey(const DisplayConfiguration& configuration) {
    std::string key;
    bool first = true;
    for (const DisplayInfo& display : configuration.displays()) {
        if (!first) {
            key += '|';
        }
        first = false;
        key += displayDescriptor(display);
    }
    return key;
}

std::string displaySetKey(const DisplayConfiguration& configuration) {
    std::string joined;
    bool first = true;
    for (const DisplayInfo& display : configuration.displays()) {
        if (!first) {
            joined += '|';
        }
        first = false;
        joined += display.uuid;
    }
    return shortDigest(joined);
}

std::string configurationDigest(const DisplayConfiguration& configuration) {
    return shortDigest(configurationKey(configuration));
}

} // namespace kelvane
