/*
 * Converts a Layout to its JSON document and back through an nlohmann json tree. encodeLayout
 * builds the tree from small per-record functions and dumps it; a non-finite number is thrown as
 * NonFinite and becomes an empty result. decodeLayout parses without exceptions, then checks and
 * copies the tree field by field with helpers that report failure by returning false, and the
 * first failure discards the whole layout.
 */
#include "kelvane/layout_json.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kelvane {
namespace {

using nlohmann::json;

// Thrown only inside this file, when a number cannot be written; never crosses its boundary.
struct NonFinite {};

// Whole values are written as integers (1512, not 1512.0). Negative zero stays a float so
// that it reads back with its sign; everything else uses the shortest round-trip form.
json number(double value) {
    // JSON has no form for NaN or infinity, and the library would write null, which readDouble
    // refuses.
    if (!std::isfinite(value)) {
        throw NonFinite{};
    }
    constexpr double twoTo63 = 9223372036854775808.0;
    // The upper bound is exclusive because 2^63 does not fit an int64 while -2^63 does; the test
    // comes before the cast, which is undefined out of range.
    if (value == std::trunc(value) && value >= -twoTo63 && value < twoTo63 &&
        !(value == 0 && std::signbit(value))) {
        return json(static_cast<std::int64_t>(value));
    }
    return json(value);
}

// A 300x200 rectangle at (10, 20) becomes [[10,20],[300,200]], the shape readRectangle expects.
json rectangle(const Rect& r) {
    return json::array({json::array({number(r.origin.x), number(r.origin.y)}),
                        json::array({number(r.size.width), number(r.size.height)})});
}

json display(const DisplayInfo& d) { return json{{"frame", rectangle(d.frame)}, {"uuid", d.uuid}}; }

json window(const SavedWindow& w) {
    json object{{"bundleID", w.bundleID},
                {"frame", rectangle(w.frame)},
                {"pid", w.pid},
                {"titleHash", w.titleHash}};
    // An unset number is left out rather than written as null; readWindow takes both as absent.
    if (w.windowNumber) {
        object["windowNumber"] = *w.windowNumber;
    }
    return object;
}

// Reading: every helper answers false when the value does not follow the document's rules.

bool readString(const json& object, const char* key, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        return false;
    }
    out = it->get_ref<const std::string&>();
    return true;
}

bool readDouble(const json& value, double& out) {
    if (!value.is_number()) {
        return false;
    }
    out = value.get<double>();
    return true;
}

// An integer within [low, high]; a float counts when it holds a whole value in range.
bool readInteger(const json& value, std::int64_t low, std::int64_t high, std::int64_t& out) {
    // The library counts unsigned values as integers too, and its parser stores non-negative
    // numbers as unsigned, so this branch serves the negative ones.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        out = value.get<std::int64_t>();
    } else if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // Compared before the cast, so a value of 2^63 or more cannot wrap to a negative number
        // and pass. Requires a high that is not negative.
        if (u > static_cast<std::uint64_t>(high)) {
            return false;
        }
        out = static_cast<std::int64_t>(u);
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // 7.0 passes and 7.5 does not.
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

bool readPair(const json& value, double& a, double& b) {
    // The size test must come first, as indexing past the end of a const array is undefined.
    // Further elements are ignored.
    return value.is_array() && value.size() >= 2 && readDouble(value[0], a) &&
           readDouble(value[1], b);
}

bool readRectangle(const json& object, Rect& out) {
    const auto it = object.find("frame");
    if (it == object.end() || !it->is_array() || it->size() < 2) {
        return false;
    }
    return readPair((*it)[0], out.origin.x, out.origin.y) &&
           readPair((*it)[1], out.size.width, out.size.height);
}

bool readDisplay(const json& value, DisplayInfo& out) {
    return value.is_object() && readRectangle(value, out.frame) &&
           readString(value, "uuid", out.uuid);
}

bool readWindow(const json& value, SavedWindow& out) {
    if (!value.is_object() || !readString(value, "bundleID", out.bundleID) ||
        !readRectangle(value, out.frame) || !readString(value, "titleHash", out.titleHash)) {
        return false;
    }
    const auto pid = value.find("pid");
    std::int64_t integer = 0;
    if (pid == value.end() ||
        !readInteger(*pid, std::numeric_limits<ProcessID>::min(),
                     std::numeric_limits<ProcessID>::max(), integer)) {
        return false;
    }
    // The limits passed above are those of ProcessID, so the cast keeps the value.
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

// Sizes the list first and fills it in place. A failing element stops the read and leaves the rest
// default-constructed, so callers must drop the list on false.
template <typename Record, typename Reader>
bool readArray(const json& object, const char* key, std::vector<Record>& out, Reader reader) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) {
        return false;
    }
    out.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!reader((*it)[i], out[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> encodeLayout(const Layout& layout) {
    try {
        // Starts as an explicit array so that a layout without windows writes [] and not null.
        json windows = json::array();
        for (const SavedWindow& w : layout.windows) {
            windows.push_back(window(w));
        }
        json displays = json::array();
        for (const DisplayInfo& d : layout.displays) {
            displays.push_back(display(d));
        }
        // Object keys are kept in byte order, which is the document's key order.
        const json document{{"configurationKey", layout.configurationKey},
                            {"displays", std::move(displays)},
                            {"savedAt", number(layout.savedAt.secondsSinceReferenceDate)},
                            {"session", layout.session},
                            {"windows", std::move(windows)}};
        // A text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes:
        // one odd name must not cost the whole layout.
        return document.dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const NonFinite&) {
        return std::nullopt;
    }
}

std::optional<Layout> decodeLayout(std::string_view document) {
    // With exceptions off, malformed text yields a discarded value, which the object test below
    // turns into an empty result.
    const json root = json::parse(document.begin(), document.end(), nullptr, false);
    if (!root.is_object()) {
        return std::nullopt;
    }
    Layout layout;
    const auto savedAt = root.find("savedAt");
    // The order matters: savedAt is compared with end() before it is dereferenced.
    if (!readString(root, "configurationKey", layout.configurationKey) ||
        !readString(root, "session", layout.session) || savedAt == root.end() ||
        !readDouble(*savedAt, layout.savedAt.secondsSinceReferenceDate) ||
        !readArray(root, "displays", layout.displays, readDisplay) ||
        !readArray(root, "windows", layout.windows, readWindow)) {
        return std::nullopt;
    }
    return layout;
}

} // namespace kelvane
