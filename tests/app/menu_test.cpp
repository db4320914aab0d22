/*
 * Checks the menu at two levels. The MenuContent tests fill a plain MenuState, pass it to
 * menuContent and compare the entries as lines of text, with no widget involved. The MenuBarExtra
 * tests hold a real QMenu over a scripted ModelWorld, find items by their text, trigger them and
 * read back the model, the menu or the scripted services. Changes in the model reach the menu
 * through the event loop, so these tests call processEvents before looking again, and they look an
 * action up afresh because a rebuild may have replaced the earlier one.
 */
#include "app_test_support.hpp"
#include "menu/menu_bar_extra.hpp"
#include "menu/menu_content.hpp"
#include "texts/texts.hpp"

#include <QAction>
#include <QMenu>

#include <gmock/gmock.h>

namespace kelvane {
namespace {

using Kind = MenuEntry::Kind;
using Action = MenuEntry::Action;
using test::ModelWorld;

// One line per item: kind, text, shortcut, enabled, checked.
QStringList describe(const std::vector<MenuEntry>& entries) {
    QStringList lines;
    for (const MenuEntry& e : entries) {
        // A separator has no text or state worth printing, so the suffixes below are skipped for
        // it.
        if (e.kind == Kind::separator) {
            lines << QStringLiteral("---");
            continue;
        }
        // Suffixes are added in a fixed order that the expected strings must follow: shortcut,
        // check state, text or disabled, submenu arrow. A checked toggle that cannot be chosen
        // reads "Open at Login (on) (disabled)".
        QString line = e.text;
        if (!e.shortcut.isEmpty()) {
            line += QStringLiteral(" [%1]").arg(e.shortcut.toString());
        }
        if (e.kind == Kind::toggle) {
            line += e.checked ? QStringLiteral(" (on)") : QStringLiteral(" (off)");
        }
        // For a text entry the enabled flag is not looked at, so a wrong flag there would not show
        // in the output.
        if (e.kind == Kind::text) {
            line += QStringLiteral(" (text)");
        } else if (!e.enabled) {
            line += QStringLiteral(" (disabled)");
        }
        if (e.kind == Kind::submenu) {
            line += QStringLiteral(" >");
        }
        lines << line;
    }
    return lines;
}

// The baseline has the app in the Applications folder, which keeps Open at Login enabled. Fields
// not set here keep the defaults of MenuState, seen in the first test as Restore Automatically on
// and Open at Login off.
MenuState state(bool trusted, QString status = {}) {
    MenuState s;
    s.isTrusted = trusted;
    s.status = std::move(status);
    s.isInApplicationsFolder = true;
    s.appVersion = QStringLiteral("1.2");
    return s;
}

TEST(MenuContent, WithoutAccessTheMenuOffersToGrantIt) {
    // The status passed in must not appear: without access the grant item takes the first place.
    // The whole list is compared, so a moved item or an extra separator fails too.
    EXPECT_EQ(describe(menuContent(state(false, QStringLiteral("ignored")))),
              (QStringList{
                  QString::fromUtf8("Grant Accessibility Access…"),
                  QStringLiteral("---"),
                  QStringLiteral("Save Layout Now [Ctrl+S] (disabled)"),
                  QStringLiteral("Restore Layout Now [Ctrl+R] (disabled)"),
                  QStringLiteral("---"),
                  QStringLiteral("Restore Automatically (on)"),
                  QStringLiteral("Excluded Apps >"),
                  QStringLiteral("Open at Login (off)"),
                  QStringLiteral("---"),
                  QStringLiteral("How Kelvane Works"),
                  QStringLiteral("Version 1.2 (text)"),
                  QStringLiteral("---"),
                  QStringLiteral("Quit Kelvane [Ctrl+Q]"),
              }));
    const MenuBarIconState icon = menuBarIcon(PlatformKind::macOS, false);
    EXPECT_EQ(icon.symbol, Symbol::warningTriangle);
    EXPECT_STREQ(systemSymbolName(icon.symbol), "exclamationmark.triangle");
    EXPECT_EQ(icon.accessibilityLabel, QStringLiteral("Kelvane needs Accessibility access"));
}

TEST(MenuContent, WithAccessTheStatusLeadsWhenThereIsOne) {
    QStringList withStatus = describe(menuContent(state(true, QStringLiteral("Restored"))));
    EXPECT_EQ(withStatus.mid(0, 4),
              (QStringList{QStringLiteral("Restored (text)"), QStringLiteral("---"),
                           QStringLiteral("Save Layout Now [Ctrl+S]"),
                           QStringLiteral("Restore Layout Now [Ctrl+R]")}));
    // With an empty status both the status line and its separator are gone, so the save item comes
    // first.
    EXPECT_EQ(describe(menuContent(state(true))).first(),
              QStringLiteral("Save Layout Now [Ctrl+S]"));
    const MenuBarIconState icon = menuBarIcon(PlatformKind::macOS, true);
    EXPECT_STREQ(systemSymbolName(icon.symbol), "macwindow.on.rectangle");
    EXPECT_EQ(icon.accessibilityLabel, QStringLiteral("Kelvane"));
}

TEST(MenuContent, OutsideApplicationsOpenAtLoginIsShownButDisabled) {
    // Launch at login is on while the folder check fails, which shows that disabling the item does
    // not clear its check mark.
    MenuState s = state(true);
    s.isInApplicationsFolder = false;
    s.launchAtLogin = true;
    s.autoRestore = false;
    s.appVersion.clear();
    const QStringList lines = describe(menuContent(s));
    EXPECT_TRUE(lines.contains(QStringLiteral("Open at Login (on) (disabled)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Restore Automatically (off)")));
    // The cleared version leaves two spaces: one ends "Version ", the other begins the " (text)"
    // suffix.
    EXPECT_TRUE(lines.contains(QStringLiteral("Version  (text)")));
}

TEST(MenuContent, ExcludedAppsAreTogglesNamedVerbatim) {
    MenuState s = state(true);
    // The first app bears the name of a menu command. It must still come out as an ordinary
    // toggle, without the command's shortcut.
    s.apps = {{QStringLiteral("com.a"), QStringLiteral("Save Layout Now")},
              {QStringLiteral("com.b"), QStringLiteral("Beta")}};
    s.excluded = {QStringLiteral("com.b")};
    const auto menu = menuContent(s);
    const auto submenu = std::find_if(menu.begin(), menu.end(),
                                      [](const MenuEntry& e) { return e.kind == Kind::submenu; });
    // Stops the test here, because the lines below dereference the iterator.
    ASSERT_NE(submenu, menu.end());
    EXPECT_EQ(describe(submenu->children),
              (QStringList{QStringLiteral("Save Layout Now (off)"), QStringLiteral("Beta (on)")}));
    // The entry carries the identifier beside the shown name, so the choice does not depend on a
    // name that another item may share.
    EXPECT_EQ(submenu->children[1].id, QStringLiteral("com.b"));
    EXPECT_EQ(submenu->children[1].action, Action::toggleExcluded);
}

TEST(MenuContent, LinuxNamesWhatItNeeds) {
    MenuState s = state(false);
    s.platform = PlatformKind::x11;
    EXPECT_EQ(menuContent(s).front().text, QString::fromUtf8("Set Up Window Access…"));
    EXPECT_EQ(menuBarIcon(PlatformKind::x11, false).accessibilityLabel,
              QStringLiteral("Kelvane needs an X11 window manager"));
}

// Searches depth first in menu order and returns the first match, or null when there is none. An
// item's own text is tested before its submenu is entered, so of two items with the same text the
// earlier one wins.
QAction* actionNamed(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
        if (action->menu() != nullptr) {
            if (QAction* inner = actionNamed(action->menu(), text)) {
                return inner;
            }
        }
    }
    return nullptr;
}

TEST(MenuBarExtra, TheRealMenuFollowsTheModel) {
    ModelWorld world;
    // Services and stored settings are filled in before makeModel, since the model reads them
    // while it is built. The excluded app is not running, so its name can only come from
    // installedNames.
    world.services->installedNames.insert(QStringLiteral("com.gone.App"),
                                          QStringLiteral("Gone App"));
    world.settings.store->setValue(QStringLiteral("excludedBundleIDs"),
                                   QStringList{QStringLiteral("com.gone.App")});
    world.services->running = {{QStringLiteral("com.a"), QStringLiteral("Alpha"), true}};
    AppModel& model = world.makeModel();
    int welcomes = 0;
    MenuBarExtra extra(model, [&] { ++welcomes; });
    QMenu* menu = extra.menu();
    EXPECT_EQ(extra.iconLabel(), QStringLiteral("Kelvane needs Accessibility access"));
    QAction* save = actionNamed(menu, texts::saveLayoutNow());
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

    actionNamed(menu, texts::grantAccessItem(PlatformKind::macOS))->trigger();
    EXPECT_EQ(welcomes, 1);

    // Access granted, noticed by the poll: the same menu changes without a restart.
    world.services->trusted = true;
    // Does by hand what the model's timer would do later, which spares the test the wait. The menu
    // catches up in processEvents.
    model.refreshState();
    QCoreApplication::processEvents();
    EXPECT_EQ(extra.iconLabel(), QStringLiteral("Kelvane"));
    EXPECT_EQ(actionNamed(menu, texts::grantAccessItem(PlatformKind::macOS)), nullptr);
    EXPECT_TRUE(actionNamed(menu, texts::saveLayoutNow())->isEnabled());

    // The excluded app that is not running is listed, checked; choosing it includes it again
    // and it leaves the list.
    QAction* gone = actionNamed(menu, QStringLiteral("Gone App"));
    ASSERT_NE(gone, nullptr);
    EXPECT_TRUE(gone->isChecked());
    ASSERT_NE(actionNamed(menu, QStringLiteral("Alpha")), nullptr);
    gone->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.excluded().empty());
    EXPECT_EQ(actionNamed(menu, QStringLiteral("Gone App")), nullptr);

    // Choosing the toggle flips the setting, whatever the check mark said.
    QAction* automatic = actionNamed(menu, texts::restoreAutomatically());
    // The setting starts on and the mark is forced off. Triggering a checkable action flips its
    // mark, here back to on, before the handler runs. A handler that copied the mark would
    // therefore store on, while one that inverts the setting stores off, as expected below.
    automatic->setChecked(false);
    automatic->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(model.autoRestore());
    EXPECT_FALSE(actionNamed(menu, texts::restoreAutomatically())->isChecked());

    // An application launching shows in the list the next time the menu opens; until then the
    // system is not asked again.
    world.services->running.push_back({QStringLiteral("com.b"), QStringLiteral("Beta"), true});
    emit world.services->applicationLaunched();
    // Two passes let any queued rebuild run, so that the missing item is not merely one that has
    // yet to arrive.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(actionNamed(menu, QStringLiteral("Beta")), nullptr);
    // Emitting the signal by hand runs the connected handlers without showing a window. No event
    // processing follows, so the list has to be refreshed within the signal itself.
    emit menu->aboutToShow();
    EXPECT_NE(actionNamed(menu, QStringLiteral("Beta")), nullptr);
}

TEST(MenuBarExtra, RebuildingLeavesNoOldSubmenuBehind) {
    ModelWorld world;
    world.services->trusted = true;
    world.services->running = {{QStringLiteral("com.a"), QStringLiteral("Alpha"), true}};
    AppModel& model = world.makeModel();
    MenuBarExtra extra(model, [] {});
    for (int launch = 0; launch < 5; ++launch) {
        emit world.services->applicationLaunched();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        emit extra.menu()->aboutToShow();
    }
    // findChildren searches all descendants, so a submenu that survived any of the five rounds
    // would push the count above one. The check after it makes sure that the one left is filled.
    EXPECT_EQ(extra.menu()->findChildren<QMenu*>().size(), 1) << "only today's Excluded Apps";
    EXPECT_NE(actionNamed(extra.menu(), QStringLiteral("Alpha")), nullptr);
}

TEST(MenuBarExtra, AsksForTheRunningApplicationsOnlyWhenTheMenuOpens) {
    ModelWorld world;
    world.services->trusted = true;
    AppModel& model = world.makeModel();
    MenuBarExtra extra(model, [] {});
    // Construction may already have asked, so the counts below are relative to this one.
    const int atStart = world.services->runningQueries;
    for (int change = 0; change < 100; ++change) {
        emit world.services->applicationLaunched();
        emit world.services->applicationTerminated();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(world.services->runningQueries, atStart);
    emit extra.menu()->aboutToShow();
    EXPECT_EQ(world.services->runningQueries, atStart + 1);
}

TEST(MenuBarExtra, OpenAtLoginCallsTheLoginItemWithTheNewValue) {
    ModelWorld world;
    world.services->trusted = true;
    AppModel& model = world.makeModel();
    MenuBarExtra extra(model, [] {});
    actionNamed(extra.menu(), texts::openAtLogin())->trigger();
    // Checked before any events are processed: the login item is called during the trigger, and
    // the full list shows that it was the only recorded call. Only the check mark has to wait for
    // the event loop.
    EXPECT_EQ(world.services->calls, QStringList{QStringLiteral("register")});
    EXPECT_TRUE(model.launchAtLogin());
    QCoreApplication::processEvents();
    EXPECT_TRUE(actionNamed(extra.menu(), texts::openAtLogin())->isChecked());
}

} // namespace
} // namespace kelvane
