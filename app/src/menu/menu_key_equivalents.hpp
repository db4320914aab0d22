// The shortcuts of a tray menu's items, working while the menu is open. Qt matches an action's
// shortcut only through a menu bar or a widget in the active window, never through a popup menu
// of its own, so a key press in the open menu or one of its submenus is matched here instead.
#pragma once

#include <QKeySequence>
#include <QObject>

class QAction;
class QMenu;

namespace kelvane {

class MenuKeyEquivalents : public QObject {
public:
    // `root` is the top menu; its items and those of its submenus are searched.
    explicit MenuKeyEquivalents(QMenu& root, QObject* parent = nullptr);

    // Key presses in `menu` (the root or one of its submenus) are matched from now on.
    void watch(QMenu* menu);

    // The enabled item of the menu tree whose shortcut is exactly `keys`, if any.
    QAction* itemFor(const QKeySequence& keys) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu& root_;
};

} // namespace kelvane
