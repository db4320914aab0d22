// The menu rendered with Qt: a tray icon and a popup menu. Every text is shown verbatim (Qt's
// mnemonic marker "&" is escaped), the items' shortcuts work while the menu is open, and a
// change that arrives while it is open never closes it.
#pragma once

#include "menu/menu_renderer.hpp"

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include <memory>
#include <optional>

namespace kelvane {

class MenuKeyEquivalents;

class TrayMenu : public QObject, public MenuRenderer {
public:
    TrayMenu(PlatformServices& services, Choose choose, QObject* parent = nullptr);
    ~TrayMenu() override;

    static std::unique_ptr<MenuRenderer> make(PlatformServices& services, Choose choose) {
        return std::make_unique<TrayMenu>(services, std::move(choose));
    }

    void show() override;
    void render(const MenuBarIconState& icon, const std::vector<MenuEntry>& entries) override;

    QMenu* menu() const { return menu_.get(); }
    QSystemTrayIcon* trayIcon() const { return tray_; }

private:
    void renderEntries(QMenu* menu, const std::vector<MenuEntry>& entries);
    // Whether the two lists hold the same items, doing the same, whatever their texts.
    static bool sameItems(const std::vector<MenuEntry>& a, const std::vector<MenuEntry>& b);
    // Brings the texts and states of the rendered items in line with `entries`.
    void update(QMenu* menu, const std::vector<MenuEntry>& entries);

    PlatformServices& services_;
    Choose choose_;
    std::unique_ptr<QMenu> menu_;
    QSystemTrayIcon* tray_;
    MenuKeyEquivalents* keys_;
    std::optional<Symbol> shownSymbol_;
    std::vector<MenuEntry> rendered_;
    std::optional<std::vector<MenuEntry>> pending_;
};

} // namespace kelvane
