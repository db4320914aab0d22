// The menu rendered natively on macOS: an NSStatusItem whose button shows the system symbol as
// a template image with the accessibility label, and an NSMenu built from the menu content with
// Command key equivalents, enabled and checked as the content says.
#pragma once

#include "menu/menu_renderer.hpp"

#include <memory>

namespace kelvane {

class StatusItemMenu final : public MenuRenderer {
public:
    explicit StatusItemMenu(Choose choose);
    ~StatusItemMenu() override;

    static std::unique_ptr<MenuRenderer> make(PlatformServices&, Choose choose) {
        return std::make_unique<StatusItemMenu>(std::move(choose));
    }

    void show() override;
    void render(const MenuBarIconState& icon, const std::vector<MenuEntry>& entries) override;

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

} // namespace kelvane
