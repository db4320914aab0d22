// Reads the layout document with nlohmann_json's event (SAX) parser straight into a Layout, so
// no intermediate tree is built. The reading rules: the document is an object; every key is
// required except "windowNumber", "desktop" and "stacking" (missing or null is absent) and
// "maximized" (missing is none); a text this version does not know in "maximized" or "desktop"
// reads as missing; unknown keys are ignored at every level; a wrong type, or an integer out of
// its range, fails the whole read.
#include "kelvane/layout_json.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace kelvane {
namespace {

using json = nlohmann::json;

// A scalar as the parser reports it.
struct Scalar {
    enum class Kind { Null, Boolean, Signed, Unsigned, Float, String };

    explicit Scalar(Kind what) : kind(what) {}

    // Decides which of the value fields below counts; the others keep their defaults.
    Kind kind;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    double floatValue = 0;
    // Borrowed from the parser and valid only during the callback that reports it; readText moves
    // the content out.
    std::string* text = nullptr;

    bool isNumber() const {
        return kind == Kind::Signed || kind == Kind::Unsigned || kind == Kind::Float;
    }

    // A kind that is not a number falls to the default and gives 0, so callers must also check
    // isNumber.
    double asDouble() const {
        switch (kind) {
        case Kind::Signed:
            return static_cast<double>(signedValue);
        case Kind::Unsigned:
            return static_cast<double>(unsignedValue);
        default:
            return floatValue;
        }
    }

    // An integer within [low, high]; a float counts when it holds a whole value in range.
    bool asInteger(std::int64_t low, std::int64_t high, std::int64_t& out) const {
        switch (kind) {
        case Kind::Signed:
            out = signedValue;
            return low <= out && out <= high;
        case Kind::Unsigned:
            out = static_cast<std::int64_t>(unsignedValue);
            // The unsigned original is tested against high, so a value of 2^63 or more fails even
            // though the cast above may have made it negative. This needs a high that is not
            // negative.
            return unsignedValue <= static_cast<std::uint64_t>(high) && low <= out;
        case Kind::Float:
            // 3.0 passes and 3.5 fails. The range is tested before the cast, which is undefined
            // for a double that does not fit.
            if (!(floatValue == std::trunc(floatValue) && floatValue >= static_cast<double>(low) &&
                  floatValue <= static_cast<double>(high))) {
                return false;
            }
            out = static_cast<std::int64_t>(floatValue);
            return true;
        default:
            return false;
        }
    }
};

// Keeps a stack with one Level for each open container. Start events push a level through open,
// end events pop it through close, which checks that nothing required is missing, and values go
// through scalar, which routes them by the place on top. A callback that returns false stops the
// parse.
class LayoutReader final : public nlohmann::json_sax<json> {
public:
    Layout layout;
    // Set when the root object closes with its required keys seen.
    bool complete = false;

    bool null() override { return scalar(Scalar{Scalar::Kind::Null}); }
    // The value itself is dropped since no field takes a boolean; the event still matters, as it
    // fails under a known key and passes under an unknown one.
    bool boolean(bool) override { return scalar(Scalar{Scalar::Kind::Boolean}); }
    // The parser reports negative integers here and the others through number_unsigned.
    bool number_integer(number_integer_t value) override {
        Scalar number{Scalar::Kind::Signed};
        number.signedValue = value;
        return scalar(number);
    }
    bool number_unsigned(number_unsigned_t value) override {
        Scalar number{Scalar::Kind::Unsigned};
        number.unsignedValue = value;
        return scalar(number);
    }
    bool number_float(number_float_t value, const string_t&) override {
        Scalar number{Scalar::Kind::Float};
        number.floatValue = value;
        return scalar(number);
    }
    bool string(string_t& value) override {
        Scalar text{Scalar::Kind::String};
        text.text = &value;
        return scalar(text);
    }
    bool binary(binary_t&) override { return false; }

    // Remembered in the enclosing object's level, because the value arrives as a separate later
    // event.
    bool key(string_t& key) override {
        levels_.back().key = key;
        return true;
    }

    bool start_object(std::size_t) override {
        if (levels_.empty()) {
            return push(Place::Root);
        }
        return open(Container::Object);
    }

    // An array cannot be the document itself, hence the test for an empty stack.
    bool start_array(std::size_t) override { return !levels_.empty() && open(Container::Array); }

    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // Displays and Windows are the lists, Display and Window their elements, and FramePart is one
    // of the two pairs in a frame. Ignored is inherited: whatever opens inside it is ignored too.
    enum class Place { Root, Displays, Display, Windows, Window, Frame, FramePart, Ignored };
    enum class Container { Object, Array };

    // Keys seen in an object, as bits.
    enum Key : unsigned {
        // Distinct powers of two, so that seen can collect them with |=. Frame serves both
        // displays and windows.
        ConfigurationKey = 1,
        Displays = 2,
        SavedAt = 4,
        Session = 8,
        Windows = 16,
        Frame = 32,
        UUID = 64,
        BundleID = 128,
        PID = 256,
        TitleHash = 512,
    };
    // The required keys of each object; root needs 31, the sum of its five bits. Optional window
    // keys have no bit, so their absence cannot fail a read.
    static constexpr unsigned rootKeys = ConfigurationKey | Displays | SavedAt | Session | Windows;
    static constexpr unsigned displayKeys = Frame | UUID;
    static constexpr unsigned windowKeys = BundleID | Frame | PID | TitleHash;

    struct Level {
        Place place = Place::Ignored;
        std::string key;       // objects: the key whose value comes next
        std::size_t count = 0; // arrays: elements so far
        unsigned seen = 0;     // objects: required keys seen
        // Points into the last display or window of the layout. It stays valid because neither
        // list changes until that element's object has closed.
        Rect* frame = nullptr; // Frame and FramePart: the rectangle being read
    };

    Level& top() { return levels_.back(); }

    // Call it only with a Display or Window level on top; anything but Display is taken as a
    // window.
    Rect& currentFrame() {
        Level& parent = top();
        return parent.place == Place::Display ? layout.displays.back().frame
                                              : layout.windows.back().frame;
    }

    // Where a new container goes, given its parent; false when the document's types forbid it.
    bool open(Container container) {
        // The reference points into levels_, which push may reallocate, so it must not be used
        // after a push.
        Level& parent = top();
        const bool isArray = container == Container::Array;
        // Counted before the new level is pushed: framePart relies on the Frame level's count
        // being 1 while its first pair is open.
        const std::size_t index = parent.count++;
        switch (parent.place) {
        case Place::Ignored:
            return push(Place::Ignored);
        case Place::Root:
            if (parent.key == "displays" || parent.key == "windows") {
                if (!isArray) {
                    return false;
                }
                const bool displays = parent.key == "displays";
                parent.seen |= displays ? Displays : Windows;
                // A repeated key replaces the earlier list, as the last value of a key counts.
                displays ? layout.displays.clear() : layout.windows.clear();
                return push(displays ? Place::Displays : Place::Windows);
            }
            // The known keys left here take a text or a number, so a container under them is an
            // error.
            return knownRootKey(parent.key) ? false : push(Place::Ignored);
        case Place::Displays:
            if (isArray) {
                return false;
            }
            // The element is appended before its content arrives, so later events can fill it
            // through back().
            layout.displays.emplace_back();
            return push(Place::Display);
        case Place::Windows:
            if (isArray) {
                return false;
            }
            layout.windows.emplace_back();
            return push(Place::Window);
        case Place::Display:
        case Place::Window:
            if (parent.key == "frame") {
                if (!isArray) {
                    return false;
                }
                parent.seen |= Frame;
                Rect* frame = &currentFrame();
                *frame = Rect();
                return push(Place::Frame, frame);
            }
            // An object or array under "pid" fails the read, while one under an unknown key is
            // skipped with all it holds.
            return knownKey(parent.place, parent.key) ? false : push(Place::Ignored);
        case Place::Frame:
            // [[x, y], [width, height]]; elements after the second are ignored.
            if (index >= 2) {
                return push(Place::Ignored);
            }
            return isArray && push(Place::FramePart, parent.frame);
        case Place::FramePart:
            // The first two elements must be numbers, so a container there fails; from the third
            // on it is skipped.
            return index >= 2 && push(Place::Ignored);
        }
        return false;
    }

    // Going past the limit fails the whole read, even inside an ignored key. A coordinate sits
    // five levels deep (root, list, window, frame, pair), so the limit cannot go below five.
    bool push(Place place, Rect* frame = nullptr) {
        // Deep nesting inside ignored keys would otherwise cost memory without limit.
        if (levels_.size() >= maximumLayoutNesting) {
            return false;
        }
        Level level;
        level.place = place;
        level.frame = frame;
        levels_.push_back(std::move(level));
        return true;
    }

    bool close() {
        // Taken out before the pop, which destroys the level.
        const Level level = std::move(levels_.back());
        levels_.pop_back();
        switch (level.place) {
        case Place::Root:
            // If "windows" is missing, seen is 15, and 15 & 31 differs from 31, so the read fails.
            complete = (level.seen & rootKeys) == rootKeys;
            return complete;
        case Place::Display:
            return (level.seen & displayKeys) == displayKeys;
        case Place::Window:
            return (level.seen & windowKeys) == windowKeys;
        case Place::Frame:
        case Place::FramePart:
            // [[10,20]] fails for want of a size, and [[10],[300,200]] for want of a y.
            return level.count >= 2;
        default:
            // Lists and ignored containers have no minimum, so an empty list of displays or
            // windows is accepted.
            return true;
        }
    }

    bool scalar(const Scalar& value) {
        if (levels_.empty()) {
            return false; // the document must be an object
        }
        Level& level = top();
        // In an array this is the element's position; for objects the count is kept but not used.
        const std::size_t index = level.count++;
        switch (level.place) {
        case Place::Ignored:
            return true;
        case Place::Root:
            return rootValue(level, value);
        case Place::Display:
            return displayValue(level, value);
        case Place::Window:
            return windowValue(level, value);
        case Place::Displays:
        case Place::Windows:
            return false; // elements must be objects
        case Place::Frame:
            return index >= 2; // the two parts must be arrays
        case Place::FramePart:
            if (index >= 2) {
                return true;
            }
            if (!value.isNumber()) {
                return false;
            }
            framePart(level, index, value.asDouble());
            return true;
        }
        return false;
    }

    // In [[10,20],[300,200]] the 300 arrives with the Frame level's count at 2 and index 0, so it
    // becomes the width. The level below the top is certain to be a Frame, since open pushes a
    // FramePart from nowhere else.
    void framePart(const Level& part, std::size_t index, double number) {
        // The enclosing Frame level tells origin (its first element) from size.
        const bool origin = levels_[levels_.size() - 2].count == 1;
        double& slot = origin ? (index == 0 ? part.frame->origin.x : part.frame->origin.y)
                              : (index == 0 ? part.frame->size.width : part.frame->size.height);
        slot = number;
    }

    static bool readText(const Scalar& value, std::string& out) {
        if (value.kind != Scalar::Kind::String) {
            return false;
        }
        // Moved rather than copied, so a value's text can be read just once.
        out = std::move(*value.text);
        return true;
    }

    bool rootValue(Level& level, const Scalar& value) {
        if (level.key == "configurationKey") {
            level.seen |= ConfigurationKey;
            return readText(value, layout.configurationKey);
        }
        if (level.key == "session") {
            level.seen |= Session;
            return readText(value, layout.session);
        }
        if (level.key == "savedAt") {
            level.seen |= SavedAt;
            // A value that is not a number is stored as 0 seconds here, but the false returned
            // next discards the layout.
            layout.savedAt = TimePoint::fromSeconds(value.asDouble());
            return value.isNumber();
        }
        return !knownRootKey(level.key); // "displays" and "windows" must be arrays
    }

    bool displayValue(Level& level, const Scalar& value) {
        if (level.key == "uuid") {
            level.seen |= UUID;
            return readText(value, layout.displays.back().uuid);
        }
        // A frame that is an array goes through open; one that reaches this point is a scalar and
        // fails. Unknown keys pass.
        return level.key != "frame";
    }

    bool windowValue(Level& level, const Scalar& value) {
        // There is a window to refer to, because open appends it before pushing the Window level.
        SavedWindow& window = layout.windows.back();
        std::int64_t integer = 0;
        if (level.key == "bundleID") {
            level.seen |= BundleID;
            return readText(value, window.bundleID);
        }
        if (level.key == "titleHash") {
            level.seen |= TitleHash;
            return readText(value, window.titleHash);
        }
        if (level.key == "pid") {
            level.seen |= PID;
            // With the limits of ProcessID as the range, the cast below keeps the value.
            if (!value.asInteger(std::numeric_limits<ProcessID>::min(),
                                 std::numeric_limits<ProcessID>::max(), integer)) {
                return false;
            }
            window.pid = static_cast<ProcessID>(integer);
            return true;
        }
        if (level.key == "maximized") {
            // A state this version does not know reads as none, as a missing key does.
            if (value.kind != Scalar::Kind::String) {
                // Null fails as well, unlike for "desktop", "stacking" and "windowNumber".
                return false;
            }
            window.maximized = maximizedFromText(*value.text);
            return true;
        }
        if (level.key == "desktop") {
            return readDesktop(value, window.desktop);
        }
        if (level.key == "stacking") {
            return readOptionalInteger(value, window.stacking);
        }
        if (level.key == "windowNumber") {
            if (value.kind == Scalar::Kind::Null) {
                // Clears what an earlier "windowNumber" in the same object may have set, so the
                // last one counts.
                window.windowNumber.reset();
                return true;
            }
            if (!value.asInteger(0, std::numeric_limits<WindowNumber>::max(), integer)) {
                return false;
            }
            window.windowNumber = static_cast<WindowNumber>(integer);
            return true;
        }
        // The other known keys have returned above, which leaves "frame" as the one to refuse.
        return level.key != "frame";
    }

    // An index below allDesktops, or "all"; another text is a desktop this version does not know.
    static bool readDesktop(const Scalar& value, std::optional<DesktopIndex>& out) {
        if (value.kind == Scalar::Kind::String) {
            // An unknown text clears the field yet returns true, so the read goes on.
            out = *value.text == "all" ? std::optional<DesktopIndex>(allDesktops) : std::nullopt;
            return true;
        }
        if (value.kind == Scalar::Kind::Null) {
            out.reset();
            return true;
        }
        std::int64_t integer = 0;
        // The range ends one below allDesktops, so a number cannot be mistaken for the marker that
        // "all" sets.
        if (!value.asInteger(0, allDesktops - 1, integer)) {
            return false;
        }
        out = static_cast<DesktopIndex>(integer);
        return true;
    }

    static bool readOptionalInteger(const Scalar& value, std::optional<std::uint32_t>& out) {
        if (value.kind == Scalar::Kind::Null) {
            out.reset();
            return true;
        }
        std::int64_t integer = 0;
        // 4294967295 is the largest value accepted; 4294967296 fails instead of wrapping to 0 in
        // the cast.
        if (!value.asInteger(0, std::numeric_limits<std::uint32_t>::max(), integer)) {
            return false;
        }
        out = static_cast<std::uint32_t>(integer);
        return true;
    }

    // Separates a known key with a wrong type, which fails, from an unknown key, which is ignored.
    // A new root key must be listed here, or a wrong type under it would pass unnoticed.
    static bool knownRootKey(std::string_view key) {
        return key == "configurationKey" || key == "displays" || key == "savedAt" ||
               key == "session" || key == "windows";
    }

    // Lists optional keys too, since a container under them is just as wrong. Places other than
    // Display get the window keys.
    static bool knownKey(Place place, std::string_view key) {
        if (place == Place::Display) {
            return key == "frame" || key == "uuid";
        }
        return key == "bundleID" || key == "desktop" || key == "frame" || key == "maximized" ||
               key == "pid" || key == "stacking" || key == "titleHash" || key == "windowNumber";
    }

    // Innermost container last; empty before the root object opens and after it closes.
    std::vector<Level> levels_;
};

} // namespace

std::optional<Layout> decodeLayout(std::string_view document) {
    LayoutReader reader;
    // The final true asks for strict parsing: anything but whitespace after the document makes it
    // fail.
    const bool parsed = json::sax_parse(document.data(), document.data() + document.size(), &reader,
                                        json::input_format_t::json, true);
    if (!parsed || !reader.complete) {
        return std::nullopt;
    }
    // A member is not moved implicitly on return, so without std::move the whole layout would be
    // copied.
    return std::move(reader.layout);
}

} // namespace kelvane
