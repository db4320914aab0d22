/*
 * Turns the model into a plain state and that state into a tree of menu entries, without touching
 * a widget or changing the model. menuState reads the model once, and menuContent and its helpers
 * work from that state alone. The entries carry an action and sometimes an id, which is how a
 * choice later finds its way back to the model.
 */
#include "menu/menu_content.hpp"

#include "model/app_model.hpp"
#include "texts/command_texts.hpp"
#include "texts/texts.hpp"

namespace kelvane {

namespace {

using Kind = MenuEntry::Kind;
using Action = MenuEntry::Action;

// A default entry is already a separator with no action.
MenuEntry separator() {
    return MenuEntry{};
}

// Disabled and without an action, since the line is only there to be read.
MenuEntry text(QString line) {
    MenuEntry entry;
    entry.kind = Kind::text;
    entry.text = std::move(line);
    entry.enabled = false;
    return entry;
}

MenuEntry button(QString label, Action action, bool enabled = true, QChar key = {}) {
    MenuEntry entry;
    entry.kind = Kind::button;
    entry.text = std::move(label);
    entry.action = action;
    entry.enabled = enabled;
    entry.keyEquivalent = key;
    return entry;
}

MenuEntry toggle(QString label, bool checked, Action action, bool enabled = true) {
    MenuEntry entry;
    entry.kind = Kind::toggle;
    entry.text = std::move(label);
    entry.checked = checked;
    entry.action = action;
    entry.enabled = enabled;
    return entry;
}

// With no saved names the submenu holds just the save item. With two names it has six children:
// save, separator, two restore items, separator and the delete submenu.
MenuEntry snapshotsSubmenu(const MenuState& state) {
    MenuEntry snapshots;
    snapshots.kind = Kind::submenu;
    snapshots.text = texts::snapshotsMenu();
    // Like Save and Restore, nothing here works without access to the windows.
    snapshots.enabled = state.isTrusted;
    snapshots.children.push_back(
        button(texts::saveSnapshotItem(), Action::saveSnapshot, state.isTrusted));
    if (state.snapshotNames.isEmpty()) {
        return snapshots;
    }
    snapshots.children.push_back(separator());
    // Filled in the same loop as the restore items, so both lists keep the order of snapshotNames,
    // and appended once they are complete.
    MenuEntry remove;
    remove.kind = Kind::submenu;
    remove.text = texts::deleteSnapshotMenu();
    for (const QString& name : state.snapshotNames) {
        // Names are shown as the user wrote them, never translated.
        MenuEntry restore = button(name, Action::restoreSnapshot, state.isTrusted);
        // The action is carried out with the id, not the text, so an item without it would name no
        // snapshot.
        restore.id = name;
        snapshots.children.push_back(std::move(restore));
        // Needs no enabled flag of its own: without access the whole submenu around it is
        // disabled.
        MenuEntry row = button(name, Action::deleteSnapshot);
        row.id = name;
        remove.children.push_back(std::move(row));
    }
    snapshots.children.push_back(separator());
    snapshots.children.push_back(std::move(remove));
    return snapshots;
}

} // namespace

QKeySequence qtShortcut(const MenuEntry& entry) {
    // Without this check an entry with no key would become Ctrl with key code 0.
    if (entry.keyEquivalent.isNull()) {
        return {};
    }
    // Qt's letter keys are the uppercase character codes.
    const auto key = static_cast<Qt::Key>(entry.keyEquivalent.toUpper().unicode());
    // For example, 's' becomes 'S' (0x53), which equals Qt::Key_S, so the result is Ctrl+S.
    return QKeySequence(Qt::CTRL | key);
}

MenuState menuState(const AppModel& model) {
    return menuState(model, model.excludableApps());
}

MenuState menuState(const AppModel& model, std::vector<ExcludableApp> apps) {
    MenuState state;
    state.platform = model.platform();
    state.isTrusted = model.isTrusted();
    state.status = model.status();
    state.autoRestore = model.autoRestore();
    state.excluded = model.excluded();
    state.launchAtLogin = model.launchAtLogin();
    state.apps = std::move(apps);
    state.isInApplicationsFolder = model.isInApplicationsFolder();
    // An unknown version becomes a null string, so the version line is still shown.
    state.appVersion = model.services().shortVersionString().value_or(QString());
    state.snapshotNames = model.snapshotNames();
    return state;
}

std::vector<MenuEntry> menuContent(const MenuState& state) {
    std::vector<MenuEntry> menu;
    // At most one heading is shown: without access a status is left out even if there is one, and
    // with access and no status the menu starts at the save item.
    if (!state.isTrusted) {
        menu.push_back(button(texts::grantAccessItem(state.platform), Action::showWelcome));
        menu.push_back(separator());
    } else if (!state.status.isEmpty()) {
        menu.push_back(text(state.status));
        menu.push_back(separator());
    }
    // Without access, save and restore are disabled rather than left out, so the menu keeps its
    // shape.
    menu.push_back(
        button(texts::saveLayoutNow(), Action::saveLayoutNow, state.isTrusted, QLatin1Char('s')));
    menu.push_back(button(texts::restoreLayoutNow(), Action::restoreLayoutNow, state.isTrusted,
                          QLatin1Char('r')));
    menu.push_back(snapshotsSubmenu(state));
    menu.push_back(separator());
    menu.push_back(
        toggle(texts::restoreAutomatically(), state.autoRestore, Action::toggleAutoRestore));

    MenuEntry excluded;
    excluded.kind = Kind::submenu;
    excluded.text = texts::excludedApps();
    for (const ExcludableApp& app : state.apps) {
        // Application names are shown as they are, never translated.
        MenuEntry row = toggle(app.name, state.excluded.count(app.id) != 0, Action::toggleExcluded);
        row.id = app.id;
        excluded.children.push_back(std::move(row));
    }
    // Added even when there are no applications, then with no rows.
    menu.push_back(std::move(excluded));

    // Outside the applications folder the item cannot be switched, but its check mark still shows
    // the current setting.
    menu.push_back(toggle(texts::openAtLogin(), state.launchAtLogin, Action::toggleLaunchAtLogin,
                          state.isInApplicationsFolder));
    menu.push_back(separator());
    menu.push_back(button(texts::howKelvaneWorks(), Action::showWelcome));
    menu.push_back(text(texts::version(state.appVersion)));
    menu.push_back(separator());
    menu.push_back(button(texts::quitKelvane(), Action::quit, true, QLatin1Char('q')));
    return menu;
}

// Both the symbol and the label depend on access; the platform matters only to the label shown
// without it.
MenuBarIconState menuBarIcon(PlatformKind platform, bool isTrusted) {
    if (isTrusted) {
        return {Symbol::windowsOnRectangle, texts::iconLabelTrusted()};
    }
    return {Symbol::warningTriangle, texts::iconLabelUntrusted(platform)};
}

} // namespace kelvane
