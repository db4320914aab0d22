#include "menu/menu_key_equivalents.hpp"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

namespace kelvane {

namespace {

QAction* findIn(const QMenu& menu, const QKeySequence& keys) {
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu()) {
            if (QAction* found = findIn(*submenu, keys)) {
                return found;
            }
        } else if (!action->isSeparator() && action->isEnabled() && action->isVisible() &&
                   !action->shortcut().isEmpty() && action->shortcut() == keys) {
            return action;
        }
    }
    return nullptr;
}

// The key combination as a shortcut would be written; the keypad is not told apart.
QKeySequence pressedKeys(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(event.key())));
}

} // namespace

MenuKeyEquivalents::MenuKeyEquivalents(QMenu& root, QObject* parent)
    : QObject(parent), root_(root) {
    watch(&root_);
}

void MenuKeyEquivalents::watch(QMenu* menu) {
    menu->installEventFilter(this);
}

QAction* MenuKeyEquivalents::itemFor(const QKeySequence& keys) const {
    return findIn(root_, keys);
}

bool MenuKeyEquivalents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    QAction* item = itemFor(pressedKeys(*static_cast<QKeyEvent*>(event)));
    if (item == nullptr) {
        // A disabled item's shortcut does nothing, like any key the menu does not know.
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Claims the key, so it arrives here as a key press.
        event->accept();
        return true;
    }
    // As a click would: the menu closes, then the item acts. The key arrives at the innermost
    // open menu; it and every menu above it close.
    for (QWidget* widget = qobject_cast<QWidget*>(watched); widget != nullptr;
         widget = widget->parentWidget()) {
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            menu->close();
        }
    }
    root_.close();
    item->trigger();
    return true;
}

} // namespace kelvane
