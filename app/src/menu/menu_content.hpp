// What the menu-bar menu holds, top to bottom, as a pure function of the model's state: each
// item's kind, text, key equivalent, enabled state, check mark and action, and the icon with its
// label. Qt's tray menu (Linux) and the native status item (macOS) both render it and decide
// nothing of their own. Texts are verbatim: a renderer shows each exactly as it is here.
#pragma once

#include "menu/excludable_apps.hpp"
#include "platform/platform_services.hpp"

#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <set>
#include <vector>

namespace kelvane {

class AppModel;

struct MenuState {
    PlatformKind platform = PlatformKind::macOS;
    bool isTrusted = false;
    QString status;
    bool autoRestore = true;
    std::set<QString> excluded;
    bool launchAtLogin = false;
    std::vector<ExcludableApp> apps;
    bool isInApplicationsFolder = false;
    QString appVersion;
    QStringList snapshotNames; // in the order shown
};

struct MenuEntry {
    enum class Kind { button, text, toggle, submenu, separator };
    enum class Action {
        none,
        showWelcome,
        saveLayoutNow,
        restoreLayoutNow,
        saveSnapshot,
        restoreSnapshot, // with `id`, the name
        deleteSnapshot,  // with `id`, the name
        toggleAutoRestore,
        toggleExcluded, // with `id`
        toggleLaunchAtLogin,
        quit,
    };

    Kind kind = Kind::separator;
    QString text;
    // The lowercase key that, with Command (Control on Linux), chooses the item; none when null.
    QChar keyEquivalent;
    bool enabled = true;
    bool checked = false;
    Action action = Action::none;
    QString id;
    std::vector<MenuEntry> children;

    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

// The key equivalent as Qt writes it: Ctrl+key, which Qt maps to Command on macOS.
QKeySequence qtShortcut(const MenuEntry& entry);

MenuState menuState(const AppModel& model);
// With the Excluded Apps rows given, so that the system is not asked for them.
MenuState menuState(const AppModel& model, std::vector<ExcludableApp> apps);
std::vector<MenuEntry> menuContent(const MenuState& state);

// The menu-bar icon (a system symbol, drawn as a template image on macOS) and its
// accessibility label.
struct MenuBarIconState {
    Symbol symbol;
    QString accessibilityLabel;
};
MenuBarIconState menuBarIcon(PlatformKind platform, bool isTrusted);

} // namespace kelvane
