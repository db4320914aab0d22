// The menu-bar icon and its menu: rendered from the menu content by the platform's renderer,
// rebuilt whenever the model announces a change, and carrying out the entry the user chooses.
// Under Qt's tray the running applications behind the Excluded Apps list are read from the
// system only when the menu is about to open: on a busy desktop the list changes many times a
// second, and nobody looks at it in between.
#pragma once

#include "menu/menu_content.hpp"
#include "menu/menu_renderer.hpp"
#include "menu/tray_menu.hpp"

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kelvane {

class AppModel;

class MenuBarExtra : public QObject {
public:
    // Qt's tray renders unless another renderer is given.
    MenuBarExtra(AppModel& model, std::function<void()> showWelcome,
                 const MenuRendererFactory& renderer = &TrayMenu::make, QObject* parent = nullptr);
    ~MenuBarExtra() override;

    // Shows the icon in the system's menu bar or tray.
    void show();
    // Rebuilds once the current event is handled.
    void scheduleRebuild();
    void rebuild();
    // Does what choosing `entry` asks for.
    void perform(const MenuEntry& entry);

    // Qt's menu and tray icon when Qt's tray renders; null under another renderer.
    QMenu* menu() const;
    QSystemTrayIcon* trayIcon() const;
    // The accessibility label the icon carries now.
    const QString& iconLabel() const { return iconLabel_; }

private:
    void readRunningApplications();

    AppModel& model_;
    std::function<void()> showWelcome_;
    std::unique_ptr<MenuRenderer> renderer_;
    QString iconLabel_;
    bool rebuildPending_ = false;
    // Whether the renderer tells when its menu is about to open; otherwise every rebuild reads.
    bool readsOnOpening_ = false;
    // The running applications as last read, and the Excluded Apps rows made from them and the
    // exclusions of then: both are redone only when one of them changed.
    std::vector<RunningApplication> running_;
    std::vector<ExcludableApp> apps_;
    std::set<QString> appsExcluded_;
    bool appsStale_ = true;
    // What was handed to the renderer last: a change that leaves it the same renders nothing.
    std::optional<std::pair<MenuBarIconState, std::vector<MenuEntry>>> rendered_;
};

} // namespace kelvane
