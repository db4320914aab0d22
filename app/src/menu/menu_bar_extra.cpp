#include "menu/menu_bar_extra.hpp"

#include "menu/save_snapshot_dialog.hpp"
#include "model/app_model.hpp"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QtAlgorithms>

namespace kelvane {

MenuBarExtra::MenuBarExtra(AppModel& model, std::function<void()> showWelcome, QObject* parent)
    : QObject(parent), model_(model), showWelcome_(std::move(showWelcome)),
      menu_(std::make_unique<QMenu>()), tray_(new QSystemTrayIcon(this)) {
    tray_->setContextMenu(menu_.get());
    if (model_.platform() != PlatformKind::macOS) {
        // A menu-bar item opens its menu on a plain click; Linux trays only do that on a
        // right click unless told.
        connect(tray_, &QSystemTrayIcon::activated, this, [this](auto reason) {
            if (reason == QSystemTrayIcon::Trigger) {
                menu_->popup(QCursor::pos());
            }
        });
    }
    connect(&model_, &AppModel::changed, this, &MenuBarExtra::scheduleRebuild);
    rebuild();
}

MenuBarExtra::~MenuBarExtra() {
    tray_->setContextMenu(nullptr);
}

void MenuBarExtra::show() {
    tray_->show();
}

void MenuBarExtra::scheduleRebuild() {
    // Deferred: the change may come from an action of this very menu, which must not be
    // deleted while it is being triggered; several changes in a row rebuild once.
    if (rebuildPending_) {
        return;
    }
    rebuildPending_ = true;
    QMetaObject::invokeMethod(this, &MenuBarExtra::rebuild, Qt::QueuedConnection);
}

void MenuBarExtra::rebuild() {
    rebuildPending_ = false;
    const MenuBarIconState icon = menuBarIcon(model_.platform(), model_.isTrusted());
    if (!iconSet_ || lastTrusted_ != model_.isTrusted()) {
        tray_->setIcon(model_.services().menuBarIcon(icon.symbol));
        iconSet_ = true;
        lastTrusted_ = model_.isTrusted();
    }
    iconLabel_ = icon.accessibilityLabel;
    tray_->setToolTip(iconLabel_);

    // clear() deletes only the actions the menu owns; a submenu belongs to the menu itself and
    // would otherwise outlive every rebuild.
    qDeleteAll(menu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    menu_->clear();
    render(menu_.get(), menuContent(menuState(model_)));
}

namespace {

// Texts are shown verbatim: an "&" in a name is not the mark of a keyboard accelerator.
QString verbatim(const QString& text) {
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

} // namespace

void MenuBarExtra::render(QMenu* menu, const std::vector<MenuEntry>& entries) {
    using Kind = MenuEntry::Kind;
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case Kind::separator:
            menu->addSeparator();
            break;
        case Kind::submenu: {
            QMenu* submenu = menu->addMenu(verbatim(entry.text));
            submenu->menuAction()->setEnabled(entry.enabled);
            render(submenu, entry.children);
            break;
        }
        case Kind::text:
        case Kind::button:
        case Kind::toggle: {
            QAction* action = menu->addAction(verbatim(entry.text));
            action->setEnabled(entry.enabled);
            action->setShortcut(entry.shortcut);
            if (entry.kind == Kind::toggle) {
                action->setCheckable(true);
                action->setChecked(entry.checked);
            }
            if (entry.kind != Kind::text) {
                connect(action, &QAction::triggered, this, [this, entry] { perform(entry); });
            }
            break;
        }
        }
    }
}

void MenuBarExtra::perform(const MenuEntry& entry) {
    using Action = MenuEntry::Action;
    switch (entry.action) {
    case Action::none:
        break;
    case Action::showWelcome:
        showWelcome_();
        break;
    case Action::saveLayoutNow:
        model_.saveLayoutNow();
        break;
    case Action::restoreLayoutNow:
        model_.restoreLayoutNow();
        break;
    case Action::saveSnapshot:
        SaveSnapshotDialog::open(model_);
        break;
    case Action::restoreSnapshot:
        model_.restoreSnapshot(entry.id);
        break;
    case Action::deleteSnapshot:
        confirmDeletingSnapshot(model_, entry.id);
        break;
    case Action::toggleAutoRestore:
        model_.setAutoRestore(!model_.autoRestore());
        break;
    case Action::toggleExcluded:
        // Whatever state the check mark reports, the model decides.
        model_.toggleExcluded(entry.id);
        break;
    case Action::toggleLaunchAtLogin:
        model_.setLaunchAtLogin(!model_.launchAtLogin());
        break;
    case Action::quit:
        // Nothing is saved on the way out.
        QCoreApplication::quit();
        break;
    }
}

} // namespace kelvane
