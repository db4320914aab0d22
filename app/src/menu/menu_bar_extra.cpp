/*
 * Keeps the rendered menu in step with the model. A change signal queues one rebuild, which
 * computes the icon and the entries and hands them to the renderer only if they differ from the
 * last ones. The entry the user chooses comes back through perform, which passes it on to the
 * model, a dialog or the welcome callback.
 */
#include "menu/menu_bar_extra.hpp"

#include "menu/save_snapshot_dialog.hpp"
#include "model/app_model.hpp"

#include <QCoreApplication>
#include <QMenu>

namespace kelvane {

// The factory gets a callback into this object while later members such as rendered_ are not yet
// constructed, so it may keep the callback but must not call it.
MenuBarExtra::MenuBarExtra(AppModel& model, std::function<void()> showWelcome,
                           const MenuRendererFactory& renderer, QObject* parent)
    : QObject(parent), model_(model), showWelcome_(std::move(showWelcome)),
      renderer_(renderer(model_.services(), [this](const MenuEntry& entry) { perform(entry); })) {
    connect(&model_, &AppModel::changed, this, &MenuBarExtra::scheduleRebuild);
    if (QMenu* opening = menu()) {
        readsOnOpening_ = true;
        connect(opening, &QMenu::aboutToShow, this, [this] {
            // Reading comes first: with readsOnOpening_ set, the rebuild works from running_ as it
            // stands.
            readRunningApplications();
            rebuild();
        });
    }
    readRunningApplications();
    rebuild();
}

void MenuBarExtra::readRunningApplications() {
    running_ = model_.access().runningApplications();
    appsStale_ = true;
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
    // Cleared first, so that a change announced during this rebuild queues another one instead of
    // being dropped.
    rebuildPending_ = false;
    const MenuBarIconState icon = menuBarIcon(model_.platform(), model_.isTrusted());
    iconLabel_ = icon.accessibilityLabel;
    if (!readsOnOpening_) {
        readRunningApplications();
    }
    if (appsStale_ || appsExcluded_ != model_.excluded()) {
        apps_ = model_.excludableApps(running_);
        appsExcluded_ = model_.excluded();
        appsStale_ = false;
    }
    // apps_ is copied, not moved, because later rebuilds may reuse it.
    std::vector<MenuEntry> entries = menuContent(menuState(model_, apps_));
    // The icon is compared field by field, as its struct defines no equality; a field added there
    // must be added here too.
    if (rendered_ && rendered_->first.symbol == icon.symbol &&
        rendered_->first.accessibilityLabel == icon.accessibilityLabel &&
        rendered_->second == entries) {
        return;
    }
    renderer_->render(icon, entries);
    // The entries are moved away here, so this has to stay their last use.
    rendered_.emplace(icon, std::move(entries));
}

QMenu* MenuBarExtra::menu() const {
    const auto* tray = dynamic_cast<const TrayMenu*>(renderer_.get());
    return tray != nullptr ? tray->menu() : nullptr;
}

QSystemTrayIcon* MenuBarExtra::trayIcon() const {
    const auto* tray = dynamic_cast<const TrayMenu*>(renderer_.get());
    return tray != nullptr ? tray->trayIcon() : nullptr;
}

// Nothing is rebuilt directly here; the next render waits for the model's changed signal or the
// menu's next opening.
void MenuBarExtra::perform(const MenuEntry& entry) {
    // A check mark the click flipped shows what the model decides only after a full render.
    rendered_.reset();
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
        // This only opens a question and returns; the snapshot is deleted later, if the user
        // confirms.
        confirmDeletingSnapshot(model_, entry.id);
        break;
    case Action::toggleAutoRestore:
        // Flips the model's present value rather than the entry's check mark, which dates from the
        // last render.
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
