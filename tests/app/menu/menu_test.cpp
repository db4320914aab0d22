/*
 * Tests the menu in two layers. First menuContent turns a MenuState into plain entries, which are
 * flattened to text lines and compared without any widget. Then a MenuBarExtra builds a real QMenu
 * on top of an AppModel in a ModelWorld, and the tests trigger its actions, press keys and answer
 * the dialogs it opens. Actions are found by the text the user sees, and are looked up again after
 * changes. Model changes can reach the menu through queued work, so events are processed or the
 * world is drained before most checks.
 */
#include "app_test_support.hpp"
#include "menu/menu_bar_extra.hpp"
#include "menu/menu_content.hpp"
#include "texts/command_texts.hpp"
#include "texts/texts.hpp"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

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
        // A separator is reduced to its dashes; none of the suffixes below apply to it.
        if (e.kind == Kind::separator) {
            lines << QStringLiteral("---");
            continue;
        }
        QString line = e.text;
        // Entries without a key give an empty sequence and get no brackets at all.
        if (!qtShortcut(e).isEmpty()) {
            line += QStringLiteral(" [%1]").arg(qtShortcut(e).toString());
        }
        if (e.kind == Kind::toggle) {
            line += e.checked ? QStringLiteral(" (on)") : QStringLiteral(" (off)");
        }
        // Text entries are marked as text even though they are disabled too, so "(disabled)" in an
        // expected line means an item that could be chosen in another state.
        if (e.kind == Kind::text) {
            line += QStringLiteral(" (text)");
        } else if (!e.enabled) {
            line += QStringLiteral(" (disabled)");
        }
        // The arrow comes last, after the state, which gives lines such as "Snapshots (disabled)
        // >".
        if (e.kind == Kind::submenu) {
            line += QStringLiteral(" >");
        }
        lines << line;
    }
    return lines;
}

// Fields not set here keep the defaults of MenuState, and expected lines depend on them: "Restore
// Automatically (on)" appears although nothing here turns it on. The applications folder is set to
// true so that Open at Login starts out enabled.
MenuState state(bool trusted, QString status = {}) {
    MenuState s;
    s.isTrusted = trusted;
    s.status = std::move(status);
    s.isInApplicationsFolder = true;
    s.appVersion = QStringLiteral("1.2");
    return s;
}

TEST(MenuContent, WithoutAccessTheMenuOffersToGrantIt) {
    // A status is passed in although access is missing. The expected lines have no place for it:
    // the grant item takes the lead instead.
    EXPECT_EQ(describe(menuContent(state(false, QStringLiteral("ignored")))),
              (QStringList{
                  QString::fromUtf8("Grant Accessibility Access…"),
                  QStringLiteral("---"),
                  QStringLiteral("Save Layout Now [Ctrl+S] (disabled)"),
                  QStringLiteral("Restore Layout Now [Ctrl+R] (disabled)"),
                  QStringLiteral("Snapshots (disabled) >"),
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
    // The symbol name is a C string, so EXPECT_STREQ is needed to compare the characters instead
    // of the pointers.
    EXPECT_STREQ(systemSymbolName(icon.symbol), "exclamationmark.triangle");
    EXPECT_EQ(icon.accessibilityLabel, QStringLiteral("Kelvane needs Accessibility access"));
}

TEST(MenuContent, WithAccessTheStatusLeadsWhenThereIsOne) {
    // The status brings its own separator with it. Only the first four lines are compared, since
    // the rest of the menu is not what this test is about.
    QStringList withStatus = describe(menuContent(state(true, QStringLiteral("Restored"))));
    EXPECT_EQ(withStatus.mid(0, 4),
              (QStringList{QStringLiteral("Restored (text)"), QStringLiteral("---"),
                           QStringLiteral("Save Layout Now [Ctrl+S]"),
                           QStringLiteral("Restore Layout Now [Ctrl+R]")}));
    // Without a status there is no leading separator either: the save item is the very first line.
    EXPECT_EQ(describe(menuContent(state(true))).first(),
              QStringLiteral("Save Layout Now [Ctrl+S]"));
    const MenuBarIconState icon = menuBarIcon(PlatformKind::macOS, true);
    EXPECT_STREQ(systemSymbolName(icon.symbol), "macwindow.on.rectangle");
    EXPECT_EQ(icon.accessibilityLabel, QStringLiteral("Kelvane"));
}

TEST(MenuContent, OutsideApplicationsOpenAtLoginIsShownButDisabled) {
    MenuState s = state(true);
    s.isInApplicationsFolder = false;
    // The login item is on while its row is disabled, which shows that disabling the row does not
    // hide its check mark.
    s.launchAtLogin = true;
    s.autoRestore = false;
    s.appVersion.clear();
    const QStringList lines = describe(menuContent(s));
    EXPECT_TRUE(lines.contains(QStringLiteral("Open at Login (on) (disabled)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Restore Automatically (off)")));
    // The two spaces are correct: an empty version leaves "Version " with its trailing space, and
    // describe adds " (text)" after it.
    EXPECT_TRUE(lines.contains(QStringLiteral("Version  (text)")));
}

TEST(MenuContent, ExcludedAppsAreTogglesNamedVerbatim) {
    MenuState s = state(true);
    // The first application has the same name as a menu command. Its row keeps that text and is
    // still a toggle, so an entry has to be told apart by action and id, not by text.
    s.apps = {{QStringLiteral("com.a"), QStringLiteral("Save Layout Now")},
              {QStringLiteral("com.b"), QStringLiteral("Beta")}};
    s.excluded = {QStringLiteral("com.b")};
    const auto menu = menuContent(s);
    const auto submenu = std::find_if(menu.begin(), menu.end(), [](const MenuEntry& e) {
        return e.kind == Kind::submenu && e.text == QStringLiteral("Excluded Apps");
    });
    // A fatal check, because the lines below dereference the iterator.
    ASSERT_NE(submenu, menu.end());
    EXPECT_EQ(describe(submenu->children),
              (QStringList{QStringLiteral("Save Layout Now (off)"), QStringLiteral("Beta (on)")}));
    // The identifier travels with the entry, since the name shown is not enough to say which
    // application to toggle.
    EXPECT_EQ(submenu->children[1].id, QStringLiteral("com.b"));
    EXPECT_EQ(submenu->children[1].action, Action::toggleExcluded);
}

TEST(MenuContent, SnapshotsFollowRestoreWithOneItemPerNameAndADeleteSubmenu) {
    MenuState s = state(true);
    // Returns a copy, so it can be given a temporary menu. If the submenu is missing, an empty
    // entry comes back and the comparison of its children fails, instead of end() being
    // dereferenced.
    auto snapshotsOf = [](const std::vector<MenuEntry>& menu) {
        const auto it = std::find_if(menu.begin(), menu.end(), [](const MenuEntry& e) {
            return e.kind == Kind::submenu && e.text == QStringLiteral("Snapshots");
        });
        return it == menu.end() ? MenuEntry{} : *it;
    };
    std::vector<MenuEntry> menu = menuContent(s);
    EXPECT_EQ(describe(menu).mid(1, 2), (QStringList{QStringLiteral("Restore Layout Now [Ctrl+R]"),
                                                     QStringLiteral("Snapshots >")}));
    // With no snapshots the submenu holds the save item alone, with no separators and no delete
    // submenu.
    EXPECT_EQ(describe(snapshotsOf(menu).children),
              QStringList{QString::fromUtf8("Save Snapshot…")});

    s.snapshotNames = {QStringLiteral("alpha"), QStringLiteral("R&D")};
    const MenuEntry snapshots = snapshotsOf(menuContent(s));
    EXPECT_EQ(describe(snapshots.children),
              (QStringList{QString::fromUtf8("Save Snapshot…"), QStringLiteral("---"),
                           QStringLiteral("alpha"), QStringLiteral("R&D"), QStringLiteral("---"),
                           QStringLiteral("Delete Snapshot >")}));
    // Indexes count the separators: 0 is the save item, 1 a separator, 2 and 3 the snapshots, 4 a
    // separator and 5 the delete submenu.
    EXPECT_EQ(snapshots.children[0].action, Action::saveSnapshot);
    EXPECT_EQ(snapshots.children[3].action, Action::restoreSnapshot);
    EXPECT_EQ(snapshots.children[3].id, QStringLiteral("R&D"));
    // This refers into the snapshots entry above, which is a copy of its own and lives to the end
    // of the test.
    const MenuEntry& remove = snapshots.children.back();
    EXPECT_EQ(describe(remove.children),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("R&D")}));
    // The delete submenu repeats the names and ids of the restore items; only the action tells the
    // two apart.
    EXPECT_EQ(remove.children[1].action, Action::deleteSnapshot);
    EXPECT_EQ(remove.children[1].id, QStringLiteral("R&D"));

    // Without access, like Save and Restore.
    s.isTrusted = false;
    // The two names are still in the state, so child 2 is the snapshot alpha. The children are
    // disabled along with the submenu, not left to depend on it.
    const MenuEntry untrusted = snapshotsOf(menuContent(s));
    EXPECT_FALSE(untrusted.enabled);
    EXPECT_FALSE(untrusted.children[0].enabled);
    EXPECT_FALSE(untrusted.children[2].enabled);
}

TEST(MenuContent, LinuxNamesWhatItNeeds) {
    MenuState s = state(false);
    // The platform must be set before menuContent is called, because state() leaves it at its
    // default.
    s.platform = PlatformKind::x11;
    EXPECT_EQ(menuContent(s).front().text, QString::fromUtf8("Set Up Window Access…"));
    EXPECT_EQ(menuBarIcon(PlatformKind::x11, false).accessibilityLabel,
              QStringLiteral("Kelvane needs an X11 window manager"));
}

// The text as the menu draws it: "&&" is a literal "&", a single "&" marks a mnemonic.
QString shownText(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the first "&" of a pair and keeps what follows: "AT&&T" becomes "AT&T" and "&File"
        // becomes "File". An "&" at the very end has nothing after it and is kept, which also
        // keeps the index within the text.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

// What the native status item is built from: each item's verbatim text, key equivalent (with
// Command), enabled and checked state, and the icon's system symbol and label.
TEST(MenuContent, CarriesEverythingTheNativeMenuIsBuiltFrom) {
    MenuState s = state(true, QStringLiteral("Saved & sound"));
    s.apps = {{QStringLiteral("com.att"), QStringLiteral("AT&T Connect")}};
    s.excluded = {QStringLiteral("com.att")};
    s.launchAtLogin = true;
    const std::vector<MenuEntry> menu = menuContent(s);
    QStringList items;
    // Flattened here and not through describe, because the native menu uses the raw key equivalent
    // and the enabled flag of text entries, which describe prints differently.
    for (const MenuEntry& e : menu) {
        if (e.kind == Kind::separator) {
            continue;
        }
        QString line = e.text;
        // A null key equivalent means that the item has no key.
        if (!e.keyEquivalent.isNull()) {
            line += QStringLiteral(" cmd-") + e.keyEquivalent;
        }
        line += e.enabled ? QString() : QStringLiteral(" disabled");
        line += e.checked ? QStringLiteral(" checked") : QString();
        // Goes one level down and records only the text and check mark of the children.
        for (const MenuEntry& child : e.children) {
            line += QStringLiteral(" [") + child.text +
                    (child.checked ? QStringLiteral(" checked]") : QStringLiteral("]"));
        }
        items << line;
    }
    // Separators were left out, so these positions differ from those in the menu: Save is items[1]
    // here but menu[2] below, behind the status and its separator.
    EXPECT_EQ(items, (QStringList{
                         QStringLiteral("Saved & sound disabled"),
                         QStringLiteral("Save Layout Now cmd-s"),
                         QStringLiteral("Restore Layout Now cmd-r"),
                         QString::fromUtf8("Snapshots [Save Snapshot…]"),
                         QStringLiteral("Restore Automatically checked"),
                         QStringLiteral("Excluded Apps [AT&T Connect checked]"),
                         QStringLiteral("Open at Login checked"),
                         QStringLiteral("How Kelvane Works"),
                         QStringLiteral("Version 1.2 disabled"),
                         QStringLiteral("Quit Kelvane cmd-q"),
                     }));
    // The same keys, as Qt spells them for the tray.
    EXPECT_EQ(qtShortcut(menu[2]), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(qtShortcut(menu[0]).isEmpty());
}

// Searches depth first and returns the first match, or nullptr. The item that opens a submenu is
// tried before the items inside it. When a text occurs twice the earlier one wins: a snapshot's
// restore item is found before the item of the same name under Delete Snapshot.
QAction* actionNamed(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (shownText(action->text()) == text) {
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
    world.services->installedNames.insert(QStringLiteral("com.gone.App"),
                                          QStringLiteral("Gone App"));
    // Stored before the model is made. Nothing later in this test excludes the application, so its
    // checked row further down has to come from this setting.
    world.settings.store->setValue(QStringLiteral("excludedBundleIDs"),
                                   QStringList{QStringLiteral("com.gone.App")});
    world.services->running = {{QStringLiteral("com.a"), QStringLiteral("Alpha"), true}};
    AppModel& model = world.makeModel();
    int welcomes = 0;
    MenuBarExtra extra(model, [&] { ++welcomes; });
    QMenu* menu = extra.menu();
    EXPECT_EQ(extra.iconLabel(), QStringLiteral("Kelvane needs Accessibility access"));
    // This pointer is used only until the model changes. After that the action is looked up again,
    // because a rebuilt menu may hold new actions.
    QAction* save = actionNamed(menu, texts::saveLayoutNow());
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

    // The grant item runs the callback given to the constructor, which the counter records.
    actionNamed(menu, texts::grantAccessItem(PlatformKind::macOS))->trigger();
    EXPECT_EQ(welcomes, 1);

    // Access granted, noticed by the poll: the same menu changes without a restart.
    world.services->trusted = true;
    model.refreshState();
    // Lets a menu update that was put off to the event loop happen before the menu is read.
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
    // The model then has no exclusion left and the application is not running, so nothing keeps it
    // in the list.
    gone->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.excluded().empty());
    EXPECT_EQ(actionNamed(menu, QStringLiteral("Gone App")), nullptr);

    // Choosing the toggle flips the setting, whatever the check mark said.
    QAction* automatic = actionNamed(menu, texts::restoreAutomatically());
    // Makes the mark disagree with the setting, which is still on. Triggering a checkable action
    // flips the mark back to on, so a handler that copied the mark would leave the setting on. The
    // expected result is off, which comes only from flipping the setting itself.
    automatic->setChecked(false);
    automatic->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(model.autoRestore());
    EXPECT_FALSE(actionNamed(menu, texts::restoreAutomatically())->isChecked());

    // An application launching shows in the list the next time the menu opens; until then the
    // system is not asked again.
    world.services->running.push_back({QStringLiteral("com.b"), QStringLiteral("Beta"), true});
    world.tell({.windowsAdded = true});
    EXPECT_EQ(actionNamed(menu, QStringLiteral("Beta")), nullptr);
    // Emitting the signal runs what the menu does on opening without showing a window.
    emit menu->aboutToShow();
    EXPECT_NE(actionNamed(menu, QStringLiteral("Beta")), nullptr);
}

TEST(MenuBarExtra, RebuildingLeavesNoOldSubmenuBehind) {
    ModelWorld world;
    world.services->trusted = true;
    world.services->running = {{QStringLiteral("com.a"), QStringLiteral("Alpha"), true}};
    AppModel& model = world.makeModel();
    MenuBarExtra extra(model, [] {});
    // Each round changes the windows and then opens the menu, giving leftovers from earlier rounds
    // a chance to pile up.
    for (int launch = 0; launch < 5; ++launch) {
        world.tell({.windowsAdded = true});
        emit extra.menu()->aboutToShow();
    }
    // findChildren also looks inside nested menus. No snapshots exist here, so there is no Delete
    // Snapshot submenu and two is the full count.
    EXPECT_EQ(extra.menu()->findChildren<QMenu*>().size(), 2)
        << "only today's Snapshots and Excluded Apps";
    EXPECT_NE(actionNamed(extra.menu(), QStringLiteral("Alpha")), nullptr);
}

TEST(MenuBarExtra, AsksForTheRunningApplicationsOnlyWhenTheMenuOpens) {
    ModelWorld world;
    world.services->trusted = true;
    AppModel& model = world.makeModel();
    MenuBarExtra extra(model, [] {});
    // Building the menu may ask for the applications too, so the checks count from here and not
    // from zero.
    const int atStart = world.services->runningQueries;
    // Two hundred window changes must cost no query at all, and the opening after them exactly
    // one.
    for (int change = 0; change < 100; ++change) {
        world.tell({.windowsAdded = true});
        world.tell({.windowsRemoved = true});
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
    // The whole list of calls is compared, so a repeated or opposite call would fail as well.
    EXPECT_EQ(world.services->calls, QStringList{QStringLiteral("register")});
    EXPECT_TRUE(model.launchAtLogin());
    QCoreApplication::processEvents();
    EXPECT_TRUE(actionNamed(extra.menu(), texts::openAtLogin())->isChecked());
}

TEST(MenuBarExtra, WhileOpenTextsChangeInPlaceAndNewItemsWaitUntilItCloses) {
    ModelWorld world;
    world.services->trusted = true;
    AppModel& model = world.makeModel();
    // A status exists before the menu is built, so the first item is already the status line. The
    // next event then only changes its text and needs no new item.
    model.handleEvent(EngineEvent::busy());
    MenuBarExtra extra(model, [] {});
    QMenu* menu = extra.menu();
    // Unlike exec, popup returns at once, so the test can go on while the menu is open.
    menu->popup(QPoint(10, 10));
    // Kept to compare identity: the action must be the same object after the update, not merely
    // one with the right text.
    QAction* status = menu->actions().first();

    model.handleEvent(EngineEvent::noLayout());
    QCoreApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->actions().first(), status) << "the same item, not a new one";
    EXPECT_EQ(status->text(), texts::nothingSaved());

    world.services->running.push_back({QStringLiteral("com.b"), QStringLiteral("Beta"), true});
    world.tell({.windowsAdded = true});
    // A new application needs a new row, which is not added under the user's pointer while the
    // menu is open.
    EXPECT_EQ(actionNamed(menu, QStringLiteral("Beta")), nullptr);
    menu->hide();
    QCoreApplication::processEvents();
    // The running applications are read again as the menu opens next.
    menu->popup(QPoint(10, 10));
    EXPECT_NE(actionNamed(menu, QStringLiteral("Beta")), nullptr);
    menu->hide();
}

TEST(MenuBarExtra, NamesFromOutsideAreShownAsTheyAreWithoutMnemonics) {
    ModelWorld world;
    world.services->trusted = true;
    // The second name already has a doubled "&" and one at the end. Doubling each gives "R&&&&D
    // &&", which is drawn as "R&&D &"; passed on unescaped it would be drawn as "R&D &".
    world.services->running = {{QStringLiteral("com.att"), QStringLiteral("AT&T Connect"), true},
                               {QStringLiteral("com.rd"), QStringLiteral("R&&D &"), true}};
    AppModel& model = world.makeModel();
    MenuBarExtra extra(model, [] {});
    for (const QString& name : {QStringLiteral("AT&T Connect"), QStringLiteral("R&&D &")}) {
        SCOPED_TRACE(name.toStdString());
        QAction* app = actionNamed(extra.menu(), name);
        ASSERT_NE(app, nullptr);
        // The text can look right and still carry an accelerator, so this is checked separately.
        EXPECT_TRUE(QKeySequence::mnemonic(app->text()).isEmpty());
    }
}

TEST(MenuBarExtra, ShortcutsChooseEnabledItemsWhileTheMenuIsOpen) {
    struct Case {
        const char* name;
        bool trusted;
        QKeyCombination keys;
        // Whether the keys are expected to run the command, which shows as a status in the model
        // and a closed menu.
        bool acts;
    };
    // The last two cases are near misses: the key alone and the right keys with Shift added must
    // both do nothing.
    const Case cases[] = {
        {"restore", true, Qt::CTRL | Qt::Key_R, true},
        {"restore without access", false, Qt::CTRL | Qt::Key_R, false},
        {"save without access", false, Qt::CTRL | Qt::Key_S, false},
        {"plain r", true, QKeyCombination(Qt::Key_R), false},
        {"another modifier", true, Qt::CTRL | Qt::SHIFT | Qt::Key_R, false},
    };
    for (const Case& c : cases) {
        // The submenu counts as the open menu too.
        for (const bool inSubmenu : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inSubmenu ? " in the submenu" : ""));
            // Each of the ten runs gets its own world, so a status left by one cannot count for
            // the next.
            ModelWorld world;
            world.services->trusted = c.trusted;
            AppModel& model = world.makeModel();
            MenuBarExtra extra(model, [] {});
            QMenu* submenu = actionNamed(extra.menu(), texts::excludedApps())->menu();
            extra.menu()->popup(QPoint(10, 10));
            QMenu* open = extra.menu();
            if (inSubmenu) {
                // The parent menu stays open beneath the submenu, and the key press goes to the
                // submenu, which must still reach the command in the parent.
                submenu->popup(QPoint(40, 40));
                open = submenu;
            }
            QTest::keyClick(open, c.keys.key(), c.keys.keyboardModifiers());
            // The command's outcome arrives through queued work, so the status is read only after
            // draining.
            world.drain();
            // No layout has been saved in this world, but a restore reports that too. Any status
            // at all therefore proves that the command ran.
            EXPECT_EQ(!model.status().isEmpty(), c.acts) << model.status().toStdString();
            // A key that acts closes the menu as a click would, and one that does nothing leaves
            // it open, even when pressed in the submenu.
            EXPECT_EQ(extra.menu()->isVisible(), !c.acts);
            // Keys that did nothing leave menus open; they are closed before the next run opens
            // its own.
            submenu->hide();
            extra.menu()->hide();
        }
    }
}

} // namespace
} // namespace kelvane

namespace kelvane {
namespace {

// Waits up to two seconds, with the event loop running, for a visible top-level window of the
// given type, and returns nullptr if none appears. It works only if the action that opened the
// dialog has already returned. Hidden windows are skipped, so a dialog closed earlier but not yet
// destroyed is not mistaken for the new one.
template <typename Dialog> Dialog* openDialog() {
    Dialog* found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible()) {
                    found = dialog;
                    return true;
                }
            }
            return false;
        },
        2000);
    return shown ? found : nullptr;
}

// Clicks the first button with exactly this text.
void press(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    // This failure is not fatal: the test is marked as failed but the caller carries on with the
    // box still open.
    ADD_FAILURE() << "no button " << text.toStdString();
}

TEST(MenuBarExtra, SnapshotsAreSavedRestoredAndDeletedFromTheMenu) {
    ModelWorld world;
    world.services->trusted = true;
    std::size_t editor = 0;
    AppModel& model = world.makeModel();
    // The window is added, moved and read through onQueue. Its frame at 0, 0 is what the first
    // snapshot must hold.
    world.onQueue(
        [&] { editor = world.system->addWindow("app.e", 10, 1u, "E", Rect(0, 0, 800, 600)); });
    MenuBarExtra extra(model, [] {});
    // Work done in one drain may queue more, so several rounds are run before results are read.
    auto settle = [&] {
        for (int i = 0; i < 3; ++i) {
            world.drain();
        }
    };

    // "Save Snapshot…" asks for a name; an "&" is only a character of it.
    actionNamed(extra.menu(), texts::saveSnapshotItem())->trigger();
    auto* dialog = openDialog<QInputDialog>();
    ASSERT_NE(dialog, nullptr);
    // The dialog suggests existing snapshots, and there are none yet.
    EXPECT_TRUE(dialog->comboBoxItems().isEmpty());
    dialog->setTextValue(QStringLiteral("R&D"));
    dialog->accept();
    settle();
    EXPECT_EQ(model.snapshotNames(), QStringList{QStringLiteral("R&D")});
    EXPECT_EQ(test::plainSpaces(model.status()),
              QString::fromUtf8("Saved “R&D” at 9:41 AM (windows: 1)"));
    // The name also appears under Delete Snapshot, but the search meets the restore item first.
    QAction* restore = actionNamed(extra.menu(), QStringLiteral("R&D"));
    ASSERT_NE(restore, nullptr) << "shown verbatim, not as an accelerator";
    EXPECT_TRUE(QKeySequence::mnemonic(restore->text()).isEmpty());

    // Saving under an existing name asks first; cancelled, the snapshot stays as it was.
    world.onQueue([&] { world.system->place(editor, Rect(200, 200, 800, 600)); });
    actionNamed(extra.menu(), texts::saveSnapshotItem())->trigger();
    dialog = openDialog<QInputDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->comboBoxItems(), QStringList{QStringLiteral("R&D")});
    dialog->setTextValue(QStringLiteral("R&D"));
    dialog->accept();
    auto* question = openDialog<QMessageBox>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), texts::replaceSnapshotQuestion(QStringLiteral("R&D")));
    // Answering Cancel must stop the save after the name was already accepted in the first dialog.
    press(question, QStringLiteral("Cancel"));
    settle();
    // Had the cancelled save gone through, the stored frame would start at 200, 200.
    EXPECT_EQ(world.snapshots->load("R&D")->layout.windows.at(0).frame, Rect(0, 0, 800, 600));

    // Choosing the snapshot restores it.
    actionNamed(extra.menu(), QStringLiteral("R&D"))->trigger();
    settle();
    // The window was still at 200, 200, so restoring moves it back, and the status counts that one
    // move.
    world.onQueue([&] { EXPECT_EQ(world.system->frameOf(editor), Rect(0, 0, 800, 600)); });
    EXPECT_EQ(test::plainSpaces(model.status()),
              QString::fromUtf8("Restored “R&D” at 9:41 AM (windows moved: 1)"));

    // "Delete Snapshot" asks, then deletes.
    QMenu* remove = nullptr;
    // Searching the whole menu for "R&D" would find the restore item, so the delete submenu is
    // found by its title and searched alone. It is nested inside Snapshots, which findChildren
    // reaches because it looks through all levels.
    for (QMenu* submenu : extra.menu()->findChildren<QMenu*>()) {
        if (submenu->title() == texts::deleteSnapshotMenu()) {
            remove = submenu;
        }
    }
    ASSERT_NE(remove, nullptr);
    actionNamed(remove, QStringLiteral("R&D"))->trigger();
    question = openDialog<QMessageBox>();
    ASSERT_NE(question, nullptr);
    press(question, texts::deleteButton());
    settle();
    // The list the model offers and the store behind it must both have lost the snapshot.
    EXPECT_TRUE(model.snapshotNames().isEmpty());
    EXPECT_TRUE(world.snapshots->names().empty());
}

} // namespace
} // namespace kelvane
