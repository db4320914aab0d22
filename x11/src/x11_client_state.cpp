/*
 * Interprets property values that were already read, turning atoms and cardinals into answers
 * about a client or the desktops. The functions send no requests and keep no state, so a result
 * depends on the arguments alone. Per-desktop values lie in flat arrays indexed by desktop number,
 * and missing or short data gives a fallback or no value.
 */
#include "x11_client_state.hpp"

#include "x11_properties.hpp"

#include <algorithm>

namespace kelvane::x11 {

namespace {

constexpr std::uint32_t allDesktops = 0xFFFFFFFF;

} // namespace

bool contains(std::span<const std::uint32_t> atoms, xcb_atom_t atom) {
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

bool isNormalType(const xcb_ewmh_connection_t& e, std::span<const std::uint32_t> types) {
    const xcb_atom_t known[] = {
        e._NET_WM_WINDOW_TYPE_DESKTOP,      e._NET_WM_WINDOW_TYPE_DOCK,
        e._NET_WM_WINDOW_TYPE_TOOLBAR,      e._NET_WM_WINDOW_TYPE_MENU,
        e._NET_WM_WINDOW_TYPE_UTILITY,      e._NET_WM_WINDOW_TYPE_SPLASH,
        e._NET_WM_WINDOW_TYPE_DIALOG,       e._NET_WM_WINDOW_TYPE_DROPDOWN_MENU,
        e._NET_WM_WINDOW_TYPE_POPUP_MENU,   e._NET_WM_WINDOW_TYPE_TOOLTIP,
        e._NET_WM_WINDOW_TYPE_NOTIFICATION, e._NET_WM_WINDOW_TYPE_COMBO,
        e._NET_WM_WINDOW_TYPE_DND};
    // The first recognised type decides and unknown atoms are skipped: an unknown atom, then
    // dialog, then normal gives false. An empty list, or one with only unknown atoms, counts as
    // normal.
    for (const std::uint32_t type : types) {
        if (type == e._NET_WM_WINDOW_TYPE_NORMAL) {
            return true;
        }
        if (std::find(std::begin(known), std::end(known), type) != std::end(known)) {
            return false;
        }
    }
    return true;
}

FrameExtents extentsOf(const xcb_get_property_reply_t* reply, std::uint16_t border) {
    FrameExtents extents;
    const auto frame = cardinals(reply, XCB_ATOM_CARDINAL);
    if (frame.size() >= 4) {
        // Extents beyond any screen are nonsense; treat them as none.
        const auto sane = [](std::uint32_t v) { return v <= 0x7fff ? std::int32_t(v) : 0; };
        extents = {sane(frame[0]), sane(frame[1]), sane(frame[2]), sane(frame[3])};
    }
    extents.border = border;
    return extents;
}

std::optional<Maximized> maximizedOf(const xcb_ewmh_connection_t& e,
                                     std::span<const std::uint32_t> states) {
    const bool vertically = contains(states, e._NET_WM_STATE_MAXIMIZED_VERT);
    const bool horizontally = contains(states, e._NET_WM_STATE_MAXIMIZED_HORZ);
    if (vertically && horizontally) {
        return Maximized::both;
    }
    if (vertically) {
        return Maximized::vertically;
    }
    if (horizontally) {
        return Maximized::horizontally;
    }
    return std::nullopt;
}

// An unknown desktop on either side counts as shown, so a missing property never hides a window.
bool desktopShown(const RootState& root, std::optional<std::uint32_t> desktop, bool viewable) {
    if (!desktop || !root.currentDesktop || *desktop == allDesktops ||
        *desktop == *root.currentDesktop) {
        return true;
    }
    if (!viewable) {
        return false;
    }
    const auto corner =
        [&](std::uint32_t d) -> std::optional<std::pair<std::uint32_t, std::uint32_t>> {
        const std::size_t at = 2 * static_cast<std::size_t>(d);
        if (at + 1 >= root.viewports.size()) {
            return std::nullopt;
        }
        return std::pair(root.viewports[at], root.viewports[at + 1]);
    };
    // A viewable window on another desktop is shown only if both corners are known and differ:
    // (1920, 0) beside (0, 0) passes, equal corners do not.
    const auto own = corner(*desktop);
    const auto current = corner(*root.currentDesktop);
    return own && current && *own != *current;
}

std::optional<Rect> workAreaOn(const RootState& root, std::optional<std::uint32_t> desktop) {
    if (!desktop || *desktop == allDesktops) {
        desktop = root.currentDesktop;
    }
    // Four values per desktop: desktop 1 reads indices 4 to 7 and needs eight entries. With no
    // current desktop known, the first area is used.
    const std::size_t at = 4 * static_cast<std::size_t>(desktop.value_or(0));
    if (at + 3 >= root.workAreas.size()) {
        return std::nullopt;
    }
    const auto* a = &root.workAreas[at];
    // The values are unsigned, so a negative origin arrives as a huge number and is rejected here.
    if (a[2] == 0 || a[3] == 0 || a[0] > 0x7fff || a[1] > 0x7fff || a[2] > 0xffff ||
        a[3] > 0xffff) {
        return std::nullopt;
    }
    return Rect(a[0], a[1], a[2], a[3]);
}

std::optional<DesktopSet> desktopSetOf(const RootState& root) {
    if (!root.desktopCount) {
        return std::nullopt;
    }
    DesktopSet set;
    set.count = *root.desktopCount;
    set.names = root.desktopNames;
    // Bounded by both the pairs present and the desktop count: six values with four desktops
    // compare three corners. One differing from the first is enough.
    const std::size_t corners =
        std::min<std::size_t>(root.viewports.size() / 2, static_cast<std::size_t>(set.count));
    for (std::size_t d = 1; d < corners && !set.perOutput; ++d) {
        set.perOutput = root.viewports[2 * d] != root.viewports[0] ||
                        root.viewports[2 * d + 1] != root.viewports[1];
    }
    return set;
}

bool fixedSize(const xcb_size_hints_t& hints) {
    // Equal sizes count only when both flags are set; otherwise zeroed, unset fields would match.
    constexpr std::uint32_t both = XCB_ICCCM_SIZE_HINT_P_MIN_SIZE | XCB_ICCCM_SIZE_HINT_P_MAX_SIZE;
    return (hints.flags & both) == both && hints.min_width == hints.max_width &&
           hints.min_height == hints.max_height;
}

} // namespace kelvane::x11
