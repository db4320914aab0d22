// A second reader of the layout document, over nlohmann_json's tree, written from the same
// reading rules in the most direct way. The fuzzer checks that both readers always agree.
#pragma once

#include "kelvane/layout_json.hpp"
#include "kelvane/records.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace kelvane::reference {

using nlohmann::json;

// Every helper answers false when the value does not follow the document's rules.

inline bool readString(const json& object, const char* key, std::string& out) {
    const auto it = object.find(key);
    // A missing key, a null and a value of another type all fail alike, while an empty text
    // passes.
    if (it == object.end() || !it->is_string()) {
        return false;
    }
    out = it->get_ref<const std::string&>();
    return true;
}

// Takes integers as well as floats, so 3 reads as 3.0; an integer too large for a double's 53 bits
// of precision is rounded rather than refused.
inline bool readDouble(const json& value, double& out) {
    if (!value.is_number()) {
        return false;
    }
    out = value.get<double>();
    return true;
}

// An integer within [low, high]; a float counts when it holds a whole value in range.
inline bool readInteger(const json& value, std::int64_t low, std::int64_t high, std::int64_t& out) {
    // The library's is_number_integer() also answers true for unsigned values, so they are
    // excluded here and left to the next branch. Parsed text reaches this branch only with a
    // negative number.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        out = value.get<std::int64_t>();
    } else if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // Compared while still unsigned: 18446744073709551615 cast first would turn into -1 and
        // could pass a range with a negative low. This relies on high never being negative.
        if (u > static_cast<std::uint64_t>(high)) {
            return false;
        }
        out = static_cast<std::int64_t>(u);
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // The range is tested before the cast, because converting a double that does not fit the
        // integer is undefined. 3.0 and 1e3 pass as 3 and 1000, while 3.5 is refused.
        if (!(d == std::trunc(d) && d >= static_cast<double>(low) &&
              d <= static_cast<double>(high))) {
            return false;
        }
        out = static_cast<std::int64_t>(d);
    } else {
        return false;
    }
    return low <= out && out <= high;
}

// Elements after the second are ignored. When the second is not a number, a has already been
// written, so callers must drop the result on false.
inline bool readPair(const json& value, double& a, double& b) {
    return value.is_array() && value.size() >= 2 && readDouble(value[0], a) &&
           readDouble(value[1], b);
}

// The frame is nested as [[x, y], [width, height]]. The outer size is checked before indexing,
// since indexing a const array past its end is undefined.
inline bool readRectangle(const json& object, Rect& out) {
    const auto it = object.find("frame");
    if (it == object.end() || !it->is_array() || it->size() < 2) {
        return false;
    }
    return readPair((*it)[0], out.origin.x, out.origin.y) &&
           readPair((*it)[1], out.size.width, out.size.height);
}

inline bool readDisplay(const json& value, DisplayInfo& out) {
    return value.is_object() && readRectangle(value, out.frame) &&
           readString(value, "uuid", out.uuid);
}

// A key that may be missing or null; otherwise an integer within [0, high].
inline bool readOptionalInteger(const json& object, const char* key, std::int64_t high,
                                std::optional<std::uint32_t>& out) {
    const auto it = object.find(key);
    std::int64_t integer = 0;
    if (it == object.end() || it->is_null()) {
        out.reset();
        return true;
    }
    if (!readInteger(*it, 0, high, integer)) {
        return false;
    }
    // The cast loses nothing as long as high fits 32 bits, which holds for every caller here.
    out = static_cast<std::uint32_t>(integer);
    return true;
}

// "maximized" and "desktop" read a text they do not know as none.
inline bool readOptionals(const json& value, SavedWindow& out) {
    // A missing key leaves the field as it was, but an explicit null is refused because it is not
    // a string; "desktop" and "stacking" do accept null.
    if (const auto it = value.find("maximized"); it != value.end()) {
        if (!it->is_string()) {
            return false;
        }
        out.maximized = maximizedFromText(it->get_ref<const std::string&>());
    }
    // Only a string is handled here. A number, null or missing key goes to the integer reader,
    // whose bound of allDesktops - 1 keeps a number from posing as the value reserved for "all".
    if (const auto it = value.find("desktop"); it != value.end() && it->is_string()) {
        out.desktop = it->get_ref<const std::string&>() == "all"
                          ? std::optional<DesktopIndex>(allDesktops)
                          : std::nullopt;
    } else if (!readOptionalInteger(value, "desktop", allDesktops - 1, out.desktop)) {
        return false;
    }
    return readOptionalInteger(value, "stacking", std::numeric_limits<std::uint32_t>::max(),
                               out.stacking);
}

inline bool readWindow(const json& value, SavedWindow& out) {
    if (!value.is_object() || !readString(value, "bundleID", out.bundleID) ||
        !readRectangle(value, out.frame) || !readString(value, "titleHash", out.titleHash) ||
        !readOptionals(value, out)) {
        return false;
    }
    // The pid is required and may be negative; the window number below may be missing or null, but
    // never negative.
    const auto pid = value.find("pid");
    std::int64_t integer = 0;
    if (pid == value.end() || !readInteger(*pid, std::numeric_limits<ProcessID>::min(),
                                           std::numeric_limits<ProcessID>::max(), integer)) {
        return false;
    }
    out.pid = static_cast<ProcessID>(integer);
    const auto number = value.find("windowNumber");
    if (number == value.end() || number->is_null()) {
        out.windowNumber.reset();
        return true;
    }
    if (!readInteger(*number, 0, std::numeric_limits<WindowNumber>::max(), integer)) {
        return false;
    }
    out.windowNumber = static_cast<WindowNumber>(integer);
    return true;
}

template <typename Record, typename Reader>
bool readArray(const json& object, const char* key, std::vector<Record>& out, Reader reader) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) {
        return false;
    }
    // Sized up front so each record is filled in place and keeps the document's order. A failing
    // element leaves the list partly filled, and the caller then discards the whole layout.
    out.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!reader((*it)[i], out[i])) {
            return false;
        }
    }
    return true;
}

// The most containers open at once in a well-formed document.
inline std::size_t nestingDepth(std::string_view document) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const char c = document[i];
        if (inString) {
            // Skips the escaped character, so the quote in "a\"[" does not end the string and the
            // bracket after it is not counted.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth is raised before the comparison, so [[],[]] gives 2: siblings do not add up.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

inline std::optional<Layout> decodeLayoutFromTree(std::string_view document) {
    // Runs before the parse, so a document nested too deeply is refused without building its tree.
    if (nestingDepth(document) > maximumLayoutNesting) {
        return std::nullopt;
    }
    // With exceptions turned off, malformed text yields a discarded value, which the is_object()
    // test refuses along with arrays and plain values. For a repeated key the tree keeps the last
    // value.
    const json root = json::parse(document.begin(), document.end(), nullptr, false);
    if (!root.is_object()) {
        return std::nullopt;
    }
    Layout layout;
    const auto savedAt = root.find("savedAt");
    // The order matters: savedAt is compared with end() before it is dereferenced. Keys not named
    // here are ignored.
    if (!readString(root, "configurationKey", layout.configurationKey) ||
        !readString(root, "session", layout.session) || savedAt == root.end() ||
        !readDouble(*savedAt, layout.savedAt.secondsSinceReferenceDate) ||
        !readArray(root, "displays", layout.displays, readDisplay) ||
        !readArray(root, "windows", layout.windows, readWindow)) {
        return std::nullopt;
    }
    return layout;
}

} // namespace kelvane::reference
