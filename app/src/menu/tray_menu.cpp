#include "menu/tray_menu.hpp"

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

    // clear() deletes only the actions the menu owns; a submenu belongs to the menu itself and
    // would otherwise outlive every rebuild.
    qDeleteAll(menu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    menu_->clear();
    renderEntries(menu_.get(), entries);
}

void TrayMenu::renderEntries(QMenu* menu, const std::vector<MenuEntry>& entries) {
    using Kind = MenuEntry::Kind;
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case Kind::separator:
            menu->addSeparator();
            break;
        case Kind::submenu: {
            QMenu* submenu = menu->addMenu(verbatim(entry.text));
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
