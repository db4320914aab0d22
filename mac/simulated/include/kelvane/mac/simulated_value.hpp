// The values a simulated Mac desktop hands out: what an attribute, a window-server entry or
// a dictionary holds, including the wrong types a real application may return.
#pragma once

#include "kelvane/geometry.hpp"
#include "kelvane/mac/mac_platform.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class SimulatedValue {
public:
    enum class Kind {
        text,
        textWithoutUTF8, // a string with no UTF-8 form, such as one holding a lone surrogate
        boolean,
        integer,
        real,
        point, // accessibility values
        size,
        range, // an accessibility value of a type the window system never asks for
        array,
        dictionary,    // keys() and items() pair up
        windowElement, // the accessibility element of window number index() of its application
        other,         // an object of a type nobody asked for (data, a date ...)
    };

    static SimulatedValue text(std::string text);
    static SimulatedValue textWithoutUTF8();
    static SimulatedValue boolean(bool value);
    static SimulatedValue integer(std::int64_t value);
    static SimulatedValue real(double value);
    static SimulatedValue point(double x, double y);
    static SimulatedValue size(double width, double height);
    static SimulatedValue range();
    static SimulatedValue array(std::vector<SimulatedValue> items);
    static SimulatedValue dictionary(std::vector<SimulatedValue> keys,
                                     std::vector<SimulatedValue> values);
    static SimulatedValue windowElement(std::size_t index);
    static SimulatedValue other();

    // A window-server entry: {"kCGWindowNumber": number, "kCGWindowOwnerPID": pid}.
    static SimulatedValue windowInfo(std::int64_t number, std::int64_t pid);

    Kind kind() const { return kind_; }
    const std::string& textValue() const { return text_; }
    bool booleanValue() const { return boolean_; }
    std::int64_t integerValue() const { return integer_; }
    double realValue() const { return x_; }
    Point pointValue() const { return {x_, y_}; }
    Size sizeValue() const { return {x_, y_}; }
    std::size_t index() const { return index_; }
    const std::vector<SimulatedValue>& items() const { return items_; }
    const std::vector<SimulatedValue>& keys() const { return keys_; }

    // A short human form for logs and test messages, e.g. size(800, 600).
    std::string describe() const;

private:
    explicit SimulatedValue(Kind kind) : kind_(kind) {}

    Kind kind_;
    std::string text_;
    bool boolean_ = false;
    std::int64_t integer_ = 0;
    double x_ = 0;
    double y_ = 0;
    std::size_t index_ = 0;
    std::vector<SimulatedValue> items_;
    std::vector<SimulatedValue> keys_;
};

// What one attribute read gives: a value, success without a value, or an error.
struct SimulatedReading {
    // Implicit, so that a value reads as a successful read of it.
    SimulatedReading(SimulatedValue read) : value(std::move(read)) {}

    static SimulatedReading failure(AXErrorCode error = axErrorNoValue);
    static SimulatedReading nothing();

    AXErrorCode error = axSuccess;
    std::optional<SimulatedValue> value;

private:
    SimulatedReading() = default;
};

// Numbers in the forms the call log uses: shortest round-trip text.
std::string formatNumber(double value);

} // namespace kelvane
