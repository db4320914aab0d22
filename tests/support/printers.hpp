// Readable GoogleTest failure messages for the core's records and the shared case types, used by
// every suite. Found by argument-dependent lookup, so they live in the records' own namespace.
#pragma once

#include "kelvane/engine_event.hpp"
#include "kelvane/records.hpp"
#include "kelvane/time_point.hpp"
#include "kelvane/window_matcher.hpp"
#include "kelvane/window_system_events.hpp"

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace kelvane {

// One case of cleaning outside bytes into UTF-8: the bytes and the text they must give.
struct UTF8Case {
    const char* name;
    std::string bytes;
    std::string expected;
};

// Bytes as a C string literal, every byte outside printable ASCII as \xNN, so a failure shows
// exactly which bytes went in and came out.
inline std::string escapedBytes(std::string_view bytes) {
    std::string out = "\"";
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += ch;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

inline void PrintTo(const UTF8Case& c, std::ostream* os) {
    *os << c.name << ": " << escapedBytes(c.bytes) << " -> " << escapedBytes(c.expected);
}

inline void PrintTo(const WindowSystemChanges& c, std::ostream* os) {
    *os << "{" << (c.displays ? " displays" : "") << (c.desktop ? " desktop" : "")
        << (c.windowsAdded ? " windowsAdded" : "") << (c.windowsRemoved ? " windowsRemoved" : "")
        << (c.connectionLost ? " connectionLost" : "") << " }";
}

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << " x " << r.size.height
        << ")";
}

inline void PrintTo(const TimePoint& t, std::ostream* os) {
    *os << t.secondsSinceReferenceDate;
}

inline const char* maximizedName(const std::optional<Maximized>& m) {
    if (!m) {
        return "";
    }
    return *m == Maximized::both         ? " maximised"
           : *m == Maximized::vertically ? " maximised vertically"
                                         : " maximised horizontally";
}

// " desktop 2 place 1", " every desktop", or nothing for what is unknown.
inline std::string arrangementText(const std::optional<DesktopIndex>& desktop,
                                   const std::optional<StackingPlace>& stacking) {
    std::string text;
    if (desktop) {
        text += *desktop == allDesktops ? " every desktop" : " desktop " + std::to_string(*desktop);
    }
    if (stacking) {
        text += " place " + std::to_string(*stacking);
    }
    return text;
}

inline void PrintTo(const LiveWindow& w, std::ostream* os) {
    *os << "{id " << w.id << " " << w.bundleID << " pid " << w.pid << " #"
        << (w.windowNumber ? std::to_string(*w.windowNumber) : "-") << " \"" << w.title << "\" ";
    PrintTo(w.frame, os);
    *os << maximizedName(w.maximized) << arrangementText(w.desktop, w.stacking) << "}";
}

inline void PrintTo(const SavedWindow& w, std::ostream* os) {
    *os << "{" << w.bundleID << " pid " << w.pid << " #"
        << (w.windowNumber ? std::to_string(*w.windowNumber) : "-") << " '" << w.titleHash << "' ";
    PrintTo(w.frame, os);
    *os << maximizedName(w.maximized) << arrangementText(w.desktop, w.stacking) << "}";
}

inline void PrintTo(const DisplayInfo& d, std::ostream* os) {
    *os << "{" << d.uuid << " ";
    PrintTo(d.frame, os);
    *os << "}";
}

inline void PrintTo(const WindowMove& move, std::ostream* os) {
    *os << "{" << move.windowID << " -> ";
    PrintTo(move.frame, os);
    *os << maximizedName(move.maximized) << "}";
}

inline void PrintTo(const EngineEvent& event, std::ostream* os) {
    if (const auto* saved = event.asSaved()) {
        *os << "saved(windows: " << saved->windows << ")";
    } else if (const auto* failed = event.asSaveFailed()) {
        *os << "saveFailed(cause " << static_cast<int>(failed->cause) << ")";
    } else if (const auto* restored = event.asRestored()) {
        *os << "restored(moved: " << restored->moved
            << ", automatic: " << (restored->automatic ? "true" : "false");
        if (restored->stayed != 0) {
            *os << ", stayed: " << restored->stayed;
        }
        *os << ")";
    } else if (event.isNoLayout()) {
        *os << "noLayout";
    } else {
        *os << "busy";
    }
}

} // namespace kelvane
