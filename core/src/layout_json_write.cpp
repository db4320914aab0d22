// Writes the layout document directly: the structure is fixed, so the keys are emitted in their
// sorted order, and numbers go through std::to_chars for exact, shortest round-trip forms.
#include "kelvane/layout_json.hpp"

#include "kelvane/utf8.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace kelvane {
namespace {

class Writer {
public:
    std::string out;
    bool finite = true; // a non-finite number makes the whole document unwritable

    void raw(std::string_view text) { out += text; }

    // Whole values that an int64 holds exactly are written as plain integers (1512, not
    // 1512.0 or 1.512e+03); negative zero keeps its sign; the rest is the shortest form that
    // reads back to the same double.
    void number(double value) {
        if (!std::isfinite(value)) {
            finite = false;
            return;
        }
        char buffer[32];
        constexpr double twoTo53 = 9007199254740992.0;
        if (value == 0 && std::signbit(value)) {
            raw("-0.0");
            return;
        }
        const auto end =
            (value == std::trunc(value) && std::fabs(value) <= twoTo53)
                ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value))
                : std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, end.ptr);
    }

    void integer(std::int64_t value) {
        char buffer[24];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }

    // Standard JSON escaping. Bytes that are not valid UTF-8 become U+FFFD, one for each
    // maximal ill-formed subpart as everywhere else: one odd name must not cost the whole layout.
    void string(std::string_view text) {
        static constexpr char hex[] = "0123456789abcdef";
        out += '"';
        std::size_t i = 0;
        while (i < text.size()) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c < 0x80) {
                switch (c) {
                case '"':
                    raw("\\\"");
                    break;
                case '\\':
                    raw("\\\\");
                    break;
                case '\b':
                    raw("\\b");
                    break;
                case '\f':
                    raw("\\f");
                    break;
                case '\n':
                    raw("\\n");
                    break;
                case '\r':
                    raw("\\r");
                    break;
                case '\t':
                    raw("\\t");
                    break;
                default:
                    if (c < 0x20) {
                        raw("\\u00");
                        out += hex[c >> 4];
                        out += hex[c & 0x0f];
                    } else {
                        out += static_cast<char>(c);
                    }
                }
                ++i;
                continue;
            }
            const UTF8Sequence sequence = firstUTF8Sequence(text.substr(i));
            if (sequence.wellFormed) {
                out.append(text.substr(i, sequence.length));
            } else {
                raw(replacementCharacter);
            }
            i += sequence.length;
        }
        out += '"';
    }

    void rectangle(const Rect& r) {
        raw("[[");
        number(r.origin.x);
        raw(",");
        number(r.origin.y);
        raw("],[");
        number(r.size.width);
        raw(",");
        number(r.size.height);
        raw("]]");
    }
};

} // namespace

std::optional<std::string> encodeLayout(const Layout& layout) {
    Writer w;
    w.out.reserve(256 + 160 * layout.windows.size() + 96 * layout.displays.size());
    w.raw(R"({"configurationKey":)");
    w.string(layout.configurationKey);
    w.raw(R"(,"displays":[)");
    for (std::size_t i = 0; i < layout.displays.size(); ++i) {
        w.raw(i == 0 ? R"({"frame":)" : R"(,{"frame":)");
        w.rectangle(layout.displays[i].frame);
        w.raw(R"(,"uuid":)");
        w.string(layout.displays[i].uuid);
        w.raw("}");
    }
    w.raw(R"(],"savedAt":)");
    w.number(layout.savedAt.secondsSinceReferenceDate);
    w.raw(R"(,"session":)");
    w.string(layout.session);
    w.raw(R"(,"windows":[)");
    for (std::size_t i = 0; i < layout.windows.size(); ++i) {
        const SavedWindow& window = layout.windows[i];
        w.raw(i == 0 ? R"({"bundleID":)" : R"(,{"bundleID":)");
        w.string(window.bundleID);
        // The optional keys only when set, so that a document without them stays what it
        // always was.
        if (window.desktop) {
            w.raw(R"(,"desktop":)");
            if (*window.desktop == allDesktops) {
                w.raw(R"("all")");
            } else {
                w.integer(*window.desktop);
            }
        }
        w.raw(R"(,"frame":)");
        w.rectangle(window.frame);
        if (window.maximized) {
            w.raw(R"(,"maximized":)");
            w.string(maximizedText(*window.maximized));
        }
        w.raw(R"(,"pid":)");
        w.integer(window.pid);
        if (window.stacking) {
            w.raw(R"(,"stacking":)");
            w.integer(*window.stacking);
        }
        w.raw(R"(,"titleHash":)");
        w.string(window.titleHash);
        if (window.windowNumber) {
            w.raw(R"(,"windowNumber":)");
            w.integer(*window.windowNumber);
        }
        w.raw("}");
    }
    w.raw("]}");
    if (!w.finite) {
        return std::nullopt;
    }
    return std::move(w.out);
}

const char* maximizedText(Maximized maximized) {
    switch (maximized) {
    case Maximized::horizontally:
        return "horizontal";
    case Maximized::vertically:
        return "vertical";
    case Maximized::both:
        break;
    }
    return "both";
}

std::optional<Maximized> maximizedFromText(std::string_view text) {
    for (const Maximized m : {Maximized::horizontally, Maximized::vertically, Maximized::both}) {
        if (text == maximizedText(m)) {
            return m;
        }
    }
    return std::nullopt;
}

} // namespace kelvane
