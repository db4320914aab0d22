// How the menu-bar icon and its menu reach the screen: Qt's tray (Linux, tests, screenshots) or
// the native status item (macOS). A renderer shows exactly the icon and entries it is given and
// reports the entry the user chose; every decision is the menu content's or the menu bar
// extra's.
#pragma once

#include "menu/menu_content.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace kelvane {

class PlatformServices;

class MenuRenderer {
public:
    // Called on the main thread with the entry the user chose, after the menu has closed.
    using Choose = std::function<void(const MenuEntry&)>;

    virtual ~MenuRenderer() = default;

    // Puts the icon in the menu bar or tray.
    virtual void show() = 0;
    // Replaces the icon and the menu, also while the menu is open.
    virtual void render(const MenuBarIconState& icon, const std::vector<MenuEntry>& entries) = 0;
};

using MenuRendererFactory =
    std::function<std::unique_ptr<MenuRenderer>(PlatformServices&, MenuRenderer::Choose)>;

} // namespace kelvane
