// The plain value records every part of Kelvane exchanges: displays, display configurations,
// live and saved windows, layouts and move requests. Equality is exact, field by field.
#pragma once

#include "kelvane/geometry.hpp"
#include "kelvane/time_point.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvane {

using WindowNumber = std::uint32_t;
using ProcessID = std::int32_t;

// Window-server window number to the process that owns the window.
using OwnerMap = std::unordered_map<WindowNumber, ProcessID>;

// Whether the window server still lists this window under this process.
inline bool ownedBy(const OwnerMap& owners, WindowNumber number, ProcessID pid) {
    const auto it = owners.find(number);
    return it != owners.end() && it->second == pid;
}

// Which ways a window fills its display, for a window system that keeps such a state (X11);
// absent for a window maximised in neither way, and always on macOS.
enum class Maximized : std::uint8_t { horizontally = 1, vertically = 2, both = 3 };

// A desktop (workspace) by its index from 0, or allDesktops for a window shown on every one.
using DesktopIndex = std::uint32_t;
inline constexpr DesktopIndex allDesktops = 0xFFFFFFFF;

// A place in a stacking order: a window with a greater place lies above one with a smaller.
using StackingPlace = std::uint32_t;

// The desktops a window manager keeps, as it describes them: what a desktop index refers to.
struct DesktopSet {
    std::uint32_t count = 0;
    std::vector<std::string> names; // as many as the window manager names, maybe none
    // Each output has desktops of its own (a workspace per output): an index then names a place
    // on one output, and the window manager renumbers the desktops as outputs come and go.
    bool perOutput = false;

    friend bool operator==(const DesktopSet&, const DesktopSet&) = default;
};

struct DisplayInfo {
    std::string uuid; // canonical 8-4-4-4-12 text, stable across reconnects
    Rect frame;

    friend bool operator==(const DisplayInfo&, const DisplayInfo&) = default;
};

// The displays connected at one moment, always sorted ascending by uuid (byte order, stable),
// so the same displays listed in any order give equal configurations and equal keys.
class DisplayConfiguration {
public:
    DisplayConfiguration() = default;
    explicit DisplayConfiguration(std::vector<DisplayInfo> displays);

    const std::vector<DisplayInfo>& displays() const { return displays_; }
    bool isEmpty() const { return displays_.empty(); }

    friend bool operator==(const DisplayConfiguration&, const DisplayConfiguration&) = default;

private:
    std::vector<DisplayInfo> displays_;
};

struct LiveWindow {
    std::int64_t id = 0; // valid only until the window system lists windows again
    std::string bundleID;
    ProcessID pid = 0;
    std::optional<WindowNumber> windowNumber;
    std::string title;
    Rect frame;
    std::optional<Maximized> maximized = std::nullopt;
    // Absent where the window system cannot tell, and on macOS, which has no public desktops.
    std::optional<DesktopIndex> desktop = std::nullopt;
    // Its place among every window the window system stacks, so only comparisons mean anything.
    std::optional<StackingPlace> stacking = std::nullopt;

    friend bool operator==(const LiveWindow&, const LiveWindow&) = default;
};

// A window as stored: the title itself never, only its digest.
struct SavedWindow {
    std::string bundleID;
    ProcessID pid = 0;
    std::optional<WindowNumber> windowNumber;
    std::string titleHash; // empty for an empty title, else 16 lowercase hex digits
    Rect frame;
    std::optional<Maximized> maximized; // restored along with the frame
    std::optional<DesktopIndex> desktop;
    // Its place among the windows of its layout, 0 for the lowest; restored by snapshots only.
    std::optional<StackingPlace> stacking;

    SavedWindow() = default;
    SavedWindow(std::string bundleID, ProcessID pid, std::optional<WindowNumber> windowNumber,
                std::string titleHash, Rect frame);
    explicit SavedWindow(const LiveWindow& live);

    // As the conversion from a live window, with the title given directly.
    static SavedWindow withTitle(std::string bundleID, ProcessID pid,
                                 std::optional<WindowNumber> windowNumber, const std::string& title,
                                 Rect frame);

    friend bool operator==(const SavedWindow&, const SavedWindow&) = default;
};

struct Layout {
    std::string configurationKey;
    TimePoint savedAt;
    std::vector<SavedWindow> windows;  // in capture order
    std::vector<DisplayInfo> displays; // in uuid order
    std::string session;               // boot session at capture time

    // This layout re-fitted onto another arrangement of the same displays: each window follows
    // the saved display it was on to that display's current frame, scaled by its change in size.
    Layout adapted(const DisplayConfiguration& configuration) const;

    friend bool operator==(const Layout&, const Layout&) = default;
};

struct WindowMove {
    std::int64_t windowID = 0; // a LiveWindow id from the latest listing
    Rect frame;
    std::optional<Maximized> maximized = std::nullopt; // to be maximised there, on that display

    friend bool operator==(const WindowMove&, const WindowMove&) = default;
};

} // namespace kelvane
