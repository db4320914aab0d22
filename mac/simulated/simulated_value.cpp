/*
 * Builds the tagged values that a simulated desktop is described with and prints them as short
 * text. Each factory sets the kind and only the fields that kind uses, so a reader must check the
 * kind before it trusts a field. Some fields are shared: x_ holds a real number, the x of a point
 * or the width of a size. Containers own copies of their parts.
 */
#include "kelvane/mac/simulated_value.hpp"

#include <charconv>
#include <utility>

namespace kelvane {

SimulatedValue SimulatedValue::text(std::string text) {
    SimulatedValue v(Kind::text);
    v.text_ = std::move(text);
    return v;
}

SimulatedValue SimulatedValue::textWithoutUTF8() {
    return SimulatedValue(Kind::textWithoutUTF8);
}

SimulatedValue SimulatedValue::boolean(bool value) {
    SimulatedValue v(Kind::boolean);
    v.boolean_ = value;
    return v;
}

SimulatedValue SimulatedValue::integer(std::int64_t value) {
    SimulatedValue v(Kind::integer);
    v.integer_ = value;
    return v;
}

SimulatedValue SimulatedValue::real(double value) {
    SimulatedValue v(Kind::real);
    v.x_ = value;
    return v;
}

SimulatedValue SimulatedValue::point(double x, double y) {
    SimulatedValue v(Kind::point);
    v.x_ = x;
    v.y_ = y;
    return v;
}

SimulatedValue SimulatedValue::size(double width, double height) {
    SimulatedValue v(Kind::size);
    v.x_ = width;
    v.y_ = height;
    return v;
}

// Keeps no bounds: it only serves as an accessibility value that is neither point nor size.
SimulatedValue SimulatedValue::range() {
    return SimulatedValue(Kind::range);
}

SimulatedValue SimulatedValue::array(std::vector<SimulatedValue> items) {
    SimulatedValue v(Kind::array);
    v.items_ = std::move(items);
    return v;
}

SimulatedValue SimulatedValue::dictionary(std::vector<SimulatedValue> keys,
                                          std::vector<SimulatedValue> values) {
    SimulatedValue v(Kind::dictionary);
    v.keys_ = std::move(keys);
    v.items_ = std::move(values);
    // Keys and values must match in number, because lookups pair them by position. Two keys with
    // one value get other as the second value; surplus values are cut off.
    v.items_.resize(v.keys_.size(), SimulatedValue::other());
    return v;
}

SimulatedValue SimulatedValue::windowElement(std::size_t index) {
    SimulatedValue v(Kind::windowElement);
    v.index_ = index;
    return v;
}

// Also the filler for a dictionary's missing values.
SimulatedValue SimulatedValue::other() {
    return SimulatedValue(Kind::other);
}

// Key names must match those windowInfoValue searches for, or the lookup finds nothing.
SimulatedValue SimulatedValue::windowInfo(std::int64_t number, std::int64_t pid) {
    return dictionary({text("kCGWindowNumber"), text("kCGWindowOwnerPID")},
                      {integer(number), integer(pid)});
}

std::string SimulatedValue::describe() const {
    switch (kind_) {
    case Kind::text:
        return "\"" + text_ + "\"";
    case Kind::textWithoutUTF8:
        return "text without UTF-8";
    case Kind::boolean:
        return boolean_ ? "true" : "false";
    case Kind::integer:
        return std::to_string(integer_);
    case Kind::real:
        return formatNumber(x_);
    case Kind::point:
        return "point(" + formatNumber(x_) + ", " + formatNumber(y_) + ")";
    case Kind::size:
        return "size(" + formatNumber(x_) + ", " + formatNumber(y_) + ")";
    case Kind::range:
        return "range";
    case Kind::array:
        return "array of " + std::to_string(items_.size());
    case Kind::dictionary:
        return "dictionary of " + std::to_string(keys_.size());
    case Kind::windowElement:
        // The stored index counts from 0, the text from 1, as object names do.
        return "window element " + std::to_string(index_ + 1);
    case Kind::other:
        break;
    }
    return "other";
}

// Only the error is set; the other members keep their defaults.
SimulatedReading SimulatedReading::failure(AXErrorCode error) {
    SimulatedReading reading;
    reading.error = error;
    return reading;
}

SimulatedReading SimulatedReading::nothing() {
    return SimulatedReading();
}

std::string formatNumber(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

} // namespace kelvane
