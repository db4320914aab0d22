// The menu-bar icon (a tray icon on Linux) and its menu, rendered from the menu content and
// rebuilt whenever the model announces a change. The running applications behind the Excluded
// Apps list are read from the system only when the menu is about to open: on a busy desktop
// the list changes many times a second, and nobody looks at it in between.
#pragma once

#include "menu/menu_content.hpp"

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace kelvane {

class AppModel;

class MenuBarExtra : public QObject {
public:
    MenuBarExtra(AppModel& model, std::function<void()> showWelcome, QObject* parent = nullptr);
    ~MenuBarExtra() override;

    // Shows the icon in the system's menu bar or tray.
    void show();
    // Rebuilds once the current event is handled.
    void scheduleRebuild();
    void rebuild();

    QMenu* menu() const { return menu_.get(); }
    QSystemTrayIcon* trayIcon() const { return tray_; }
    // The accessibility label the icon carries now.
    const QString& iconLabel() const { return iconLabel_; }

private:
    void readRunningApplications();
    void render(QMenu* menu, const std::vector<MenuEntry>& entries);
    void perform(const MenuEntry& entry);

    AppModel& model_;
    std::function<void()> showWelcome_;
    std::unique_ptr<QMenu> menu_;
    QSystemTrayIcon* tray_;
    QString iconLabel_;
    bool lastTrusted_ = false;
    bool iconSet_ = false;
    bool rebuildPending_ = false;
    // The running applications as read at the latest opening, and the Excluded Apps rows made
    // from them and the exclusions of then: both are redone only when one of them changed.
    std::vector<RunningApplication> running_;
    std::vector<ExcludableApp> apps_;
    std::set<QString> appsExcluded_;
    bool appsStale_ = true;
    // What the menu shows now: a change that leaves it the same costs no re-render.
    std::vector<MenuEntry> rendered_;
    bool renderedOnce_ = false;
};

} // namespace kelvane
