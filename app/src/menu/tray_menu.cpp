#include "menu/tray_menu.hpp"

#include "drawing/readable_colour.hpp"
#include "menu/menu_key_equivalents.hpp"
#include "platform/platform_services.hpp"

#include <QAction>
#include <QCursor>
#include <QtAlgorithms>

namespace kelvane {

namespace {

// Qt reads "&" in a menu text as a mnemonic marker; doubled, it shows as itself.
QString verbatim(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return escaped;
}

} // namespace

TrayMenu::TrayMenu(PlatformServices& services, Choose choose, QObject* parent)
    : QObject(parent), services_(services), choose_(std::move(choose)),
      menu_(std::make_unique<QMenu>()), tray_(new QSystemTrayIcon(this)),
      keys_(new MenuKeyEquivalents(*menu_, this)) {
    tray_->setContextMenu(menu_.get());
    // A change that had to wait for the menu to close; queued, as the menu is still closing.
    connect(menu_.get(), &QMenu::aboutToHide, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (pending_ && !menu_->isVisible()) {
                    const std::vector<MenuEntry> entries = std::move(*pending_);
                    pending_.reset();
                    render(MenuBarIconState{*shownSymbol_, tray_->toolTip()}, entries);
                }
            },
            Qt::QueuedConnection);
    });
    if (services_.kind() != PlatformKind::macOS) {
        // A menu-bar item opens its menu on a plain click; Linux trays only do that on a
        // right click unless told.
        connect(tray_, &QSystemTrayIcon::activated, this, [this](auto reason) {
            if (reason == QSystemTrayIcon::Trigger) {
                menu_->popup(QCursor::pos());
            }
        });
    }
}

TrayMenu::~TrayMenu() {
    tray_->setContextMenu(nullptr);
}

void TrayMenu::show() {
    tray_->show();
}

void TrayMenu::render(const MenuBarIconState& icon, const std::vector<MenuEntry>& entries) {
    if (shownSymbol_ != icon.symbol) {
        tray_->setIcon(services_.menuBarIcon(icon.symbol));
        shownSymbol_ = icon.symbol;
    }
    tray_->setToolTip(icon.accessibilityLabel);

    // Replacing the items of an open Qt menu closes it on X11. While it is open, the items
    // change in place when only their texts and states differ; other changes wait until it
    // closes.
    if (menu_->isVisible()) {
        if (sameItems(rendered_, entries)) {
            update(menu_.get(), entries);
            rendered_ = entries;
        } else {
            pending_ = entries;
        }
        return;
    }
    pending_.reset();
    rendered_ = entries;
    // clear() deletes only the actions the menu owns; a submenu belongs to the menu itself and
    // would otherwise outlive every rebuild.
    qDeleteAll(menu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    menu_->clear();
    renderEntries(menu_.get(), entries);
}

bool TrayMenu::sameItems(const std::vector<MenuEntry>& a, const std::vector<MenuEntry>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // What choosing an item does is fixed by its kind, action and id.
        if (a[i].kind != b[i].kind || a[i].action != b[i].action || a[i].id != b[i].id ||
            !sameItems(a[i].children, b[i].children)) {
            return false;
        }
    }
    return true;
}

void TrayMenu::update(QMenu* menu, const std::vector<MenuEntry>& entries) {
    const QList<QAction*> actions = menu->actions();
    for (qsizetype i = 0; i < actions.size() && i < static_cast<qsizetype>(entries.size()); ++i) {
        const MenuEntry& entry = entries[static_cast<std::size_t>(i)];
        QAction* action = actions[i];
        if (entry.kind == MenuEntry::Kind::separator) {
            continue;
        }
        action->setText(verbatim(entry.text));
        action->setEnabled(entry.enabled);
        if (entry.kind == MenuEntry::Kind::submenu) {
            update(action->menu(), entry.children);
            continue;
        }
        action->setShortcut(qtShortcut(entry));
        if (entry.kind == MenuEntry::Kind::toggle) {
            action->setChecked(entry.checked);
        }
    }
}

void TrayMenu::renderEntries(QMenu* menu, const std::vector<MenuEntry>& entries) {
    using Kind = MenuEntry::Kind;
    // The status line and the version are items that cannot be chosen, and are there to be read.
    makeDisabledTextReadable(*menu);
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case Kind::separator:
            menu->addSeparator();
            break;
        case Kind::submenu: {
            QMenu* submenu = menu->addMenu(verbatim(entry.text));
            submenu->menuAction()->setEnabled(entry.enabled);
            keys_->watch(submenu);
            renderEntries(submenu, entry.children);
            break;
        }
        case Kind::text:
        case Kind::button:
        case Kind::toggle: {
            QAction* action = menu->addAction(verbatim(entry.text));
            action->setEnabled(entry.enabled);
            action->setShortcut(qtShortcut(entry));
            if (entry.kind == Kind::toggle) {
                action->setCheckable(true);
                action->setChecked(entry.checked);
            }
            if (entry.kind != Kind::text) {
                connect(action, &QAction::triggered, this, [this, entry] { choose_(entry); });
            }
            break;
        }
        }
    }
}

} // namespace kelvane
