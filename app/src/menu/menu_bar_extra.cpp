#include "menu/menu_bar_extra.hpp"

#include "menu/save_snapshot_dialog.hpp"
#include "model/app_model.hpp"

#include <QCoreApplication>

namespace kelvane {

MenuBarExtra::MenuBarExtra(AppModel& model, std::function<void()> showWelcome,
                           const MenuRendererFactory& renderer, QObject* parent)
    : QObject(parent), model_(model), showWelcome_(std::move(showWelcome)),
      renderer_(renderer(model_.services(), [this](const MenuEntry& entry) { perform(entry); })) {
    connect(&model_, &AppModel::changed, this, &MenuBarExtra::scheduleRebuild);
    rebuild();
}

MenuBarExtra::~MenuBarExtra() = default;

void MenuBarExtra::show() {
    renderer_->show();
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
    iconLabel_ = icon.accessibilityLabel;
    renderer_->render(icon, menuContent(menuState(model_)));
}

QMenu* MenuBarExtra::menu() const {
    const auto* tray = dynamic_cast<const TrayMenu*>(renderer_.get());
    return tray != nullptr ? tray->menu() : nullptr;
}

QSystemTrayIcon* MenuBarExtra::trayIcon() const {
    const auto* tray = dynamic_cast<const TrayMenu*>(renderer_.get());
    return tray != nullptr ? tray->trayIcon() : nullptr;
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
