/*
 * Checks how desktopSessionKind() maps a session type and a desktop name to a PlatformKind, one
 * table row per pair.
 */
#include "desktop_session.hpp"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// The session decides both the window system and what the welcome window tells the user.
TEST(DesktopSession, WaylandDesktopsAreToldApartAndTheRestIsX11) {
    // The desktop only counts when the type is "wayland", so "x11" with "KDE" is x11. It is
    // matched by whole colon-separated items: "ubuntu:GNOME" is gnomeWayland, but "GNOMEish" is
    // otherWayland.
    const struct {
        const char* type;
        const char* desktop;
        PlatformKind kind;
    } cases[] = {
        {"x11", "KDE", PlatformKind::x11},
        {"x11", "GNOME", PlatformKind::x11},
        {"", "", PlatformKind::x11},
        {"tty", "", PlatformKind::x11},
        {"wayland", "KDE", PlatformKind::kdeWayland},
        {"wayland", "GNOME", PlatformKind::gnomeWayland},
        {"wayland", "ubuntu:GNOME", PlatformKind::gnomeWayland},
        {"wayland", "GNOME-Classic:GNOME", PlatformKind::gnomeWayland},
        {"wayland", "GNOMEish", PlatformKind::otherWayland},
        {"wayland", "sway", PlatformKind::otherWayland},
        {"wayland", "", PlatformKind::otherWayland},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(desktopSessionKind(c.type, c.desktop), c.kind) << c.type << " " << c.desktop;
    }
}

} // namespace
} // namespace kelvane
