// Renders the welcome window in both of its states, the open menu and the Save Snapshot dialog
// with Qt's offscreen platform, over scripted services, and writes them as PNG files into the
// folder given: in English, and in every shipped language with the translations built into the
// program and Qt's own beside them.
#include "menu/menu_bar_extra.hpp"
#include "menu/save_snapshot_dialog.hpp"
#include "model/app_model.hpp"
#include "scripted_platform_services.hpp"
#include "texts/translation.hpp"
#include "welcome/welcome_view.hpp"
#include "welcome/welcome_window.hpp"

#include "kelvane/memory_layout_store.hpp"
#include "kelvane/scripted_window_system.hpp"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {

using namespace kelvane;

// One scripted desktop per picture: services that answer from plain fields, settings in a
// temporary folder, and a model over both. The grab functions change the fields through `services`
// after construction and then call refreshState, so that the model takes the changes in.
struct World {
    explicit World(PlatformKind kind) : services(std::make_shared<ScriptedPlatformServices>(kind)) {
        services->bundle = kind == PlatformKind::macOS ? QStringLiteral("/Applications/Kelvane.app")
                                                       : QStringLiteral("/usr/bin/Kelvane");
        services->home = QDir::homePath();
        services->version = QStringLiteral(KELVANE_VERSION);
        services->running = {
            {QStringLiteral("org.mozilla.firefox"), QStringLiteral("Firefox"), true},
            {QStringLiteral("org.gnome.Terminal"), QStringLiteral("Terminal"), true},
            {QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor"), true},
            // A name with Qt's mnemonic marker in it, shown as it is.
            {QStringLiteral("com.att.connect"), QStringLiteral("AT&T Connect"), true},
        };
        // This application is excluded below but is not among the running ones, so its name has to
        // come from here.
        services->installedNames.insert(QStringLiteral("com.example.Player"),
                                        QStringLiteral("Media Player"));
        AppEnvironment environment;
        environment.services = services;
        // One object plays both roles, so a field changed through `services` also shows in what
        // the model asks about access.
        environment.access = services;
        // An INI file in the temporary folder keeps the run away from the user's own settings.
        environment.settings = std::make_shared<QSettings>(
            settingsDir.filePath(QStringLiteral("Kelvane.conf")), QSettings::IniFormat);
        environment.settings->setValue(QStringLiteral("excludedBundleIDs"),
                                       QStringList{QStringLiteral("com.example.Player"),
                                                   QStringLiteral("org.gnome.Terminal")});
        environment.windowSystem = std::make_shared<ScriptedWindowSystem>();
        environment.store = std::make_shared<MemoryLayoutStore>();
        model = std::make_unique<AppModel>(std::move(environment));
    }

    // Members are destroyed in reverse order, so the model goes first and the folder with its
    // settings file last. The folder also has to be constructed before the constructor body asks
    // it for a path.
    QTemporaryDir settingsDir;
    std::shared_ptr<ScriptedPlatformServices> services;
    std::unique_ptr<AppModel> model;
};

// A null image fails to save, so a grab that returned nothing is reported here and counts as a
// failure.
bool save(const QImage& image, const QString& path) {
    const bool ok = image.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

// `installed`: where the program runs from lets it open at login; without, that toggle is greyed.
QImage grabWelcome(PlatformKind kind, bool trusted, bool installed = true) {
    World world(kind);
    world.services->trusted = trusted;
    if (!installed) {
        // A path in a build folder replaces the installed one set by World, before the model is
        // refreshed.
        world.services->bundle = QDir::homePath() + QStringLiteral("/src/kelvane/build/Kelvane");
    }
    world.model->refreshState();
    WelcomeWindow welcome(*world.model);
    welcome.showWelcome();
    // Handles the events that showing the window queued, so the grab sees it laid out.
    QCoreApplication::processEvents();
    return welcome.window()->grab().toImage();
}

// GNOME on Wayland before the extension is installed, and just after the button was pressed.
QImage grabGnomeWelcome(bool installPressed) {
    World world(PlatformKind::gnomeWayland);
    world.services->setup = AccessSetup::notSetUp;
    world.services->setupOutcome = AccessSetupOutcome{};
    // The state the script moves to once access has been requested; until then it reports
    // notSetUp.
    world.services->setupAfterRequest = AccessSetup::awaitingLogin;
    world.model->refreshState();
    WelcomeWindow welcome(*world.model);
    welcome.showWelcome();
    // The request comes after the window is shown, so the picture has the open window reacting to
    // it, not one created in the later state.
    if (installPressed) {
        world.model->requestAccessibility();
    }
    QCoreApplication::processEvents();
    return welcome.window()->grab().toImage();
}

// The menu as it hangs below its icon: a strip of menu bar with the icon, the menu beneath.
QImage grabMenu(PlatformKind kind, bool trusted) {
    World world(kind);
    world.services->trusted = trusted;
    world.model->refreshState();
    world.model->handleEvent(EngineEvent::restored(3, true));
    MenuBarExtra extra(*world.model, [] {});
    QCoreApplication::processEvents();
    QMenu* menu = extra.menu();
    // popup returns at once, where exec would wait for a choice and never reach the grab.
    menu->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    const QImage menuImage = menu->grab().toImage();
    // The submenu opens beside the menu, as when the pointer rests on "Excluded Apps".
    QImage submenuImage;
    // Without a submenu the image stays null: its width of 0 adds nothing to the canvas, and
    // drawing it has no effect.
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr) {
            menu->setActiveAction(action);
            action->menu()->popup(QPoint(menuImage.width(), 0));
            QCoreApplication::processEvents();
            submenuImage = action->menu()->grab().toImage();
        }
    }

    const int bar = 26;
    const int margin = 16;
    // A menu of 200 by 300 with a submenu 150 wide gives 32 + 200 + 150 = 382 by 26 + 300 + 16 =
    // 342.
    QImage image(margin * 2 + menuImage.width() + submenuImage.width(),
                 bar + menuImage.height() + margin, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xe8, 0xe8, 0xe8));
    QPainter p(&image);
    p.fillRect(QRect(0, 0, image.width(), bar), QColor(0x2b, 0x2b, 0x2b));
    const QPixmap icon = extra.trayIcon()->icon().pixmap(18, 18);
    // The icon is centred in the strip, (26 - 18) / 2 = 4 pixels from the top, and set 4 pixels in
    // from the menu's left edge.
    p.drawPixmap(margin + 4, (bar - 18) / 2, icon);
    p.drawImage(margin, bar, menuImage);
    int submenuTop = bar;
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr) {
            // actionGeometry is relative to the menu, which is drawn `bar` pixels down: an entry
            // at 120 puts the submenu at 146, level with the entry that opens it.
            submenuTop = bar + menu->actionGeometry(action).top();
        }
    }
    // Drawn after the menu and 4 pixels to the left of its right edge, so the submenu overlaps it
    // slightly.
    p.drawImage(margin + menuImage.width() - 4, submenuTop, submenuImage);
    // Painting has to end before the image is handed back.
    p.end();
    menu->hide();
    return image;
}

// The Save Snapshot dialog as it opens, with one snapshot already saved.
QImage grabSaveSnapshot() {
    World world(PlatformKind::x11);
    world.services->trusted = true;
    world.model->refreshState();
    SaveSnapshotDialog* dialog = SaveSnapshotDialog::open(*world.model);
    QCoreApplication::processEvents();
    QImage image = dialog->grab().toImage();
    dialog->close();
    // Lets the events queued by closing run while the world and its model still exist.
    QCoreApplication::processEvents();
    return image;
}

// What `grab` draws with the program's own translation for `locale` and Qt's beside it, in the
// words of `platform`.
template <typename Grab>
QImage inLanguage(const char* locale, Grab grab, PlatformKind platform = PlatformKind::x11) {
    // A default-constructed QLocale copies the current default, so this has to come before
    // setDefault; both ways out put it back.
    const QLocale previous;
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    QTranslator ours;
    QTranslator qt;
    QTranslator macOS;
    // Nothing is installed yet at this point, so only the locale is restored. The null image then
    // makes save fail, and with it the whole run.
    if (!loadTranslation(ours, QLocale())) {
        std::printf("no translation for %s\n", locale);
        QLocale::setDefault(previous);
        return {};
    }
    // Qt asks the translator installed last first, so the macOS wording, installed after this one,
    // wins wherever both translate the same text.
    QCoreApplication::installTranslator(&ours);
    if (platform == PlatformKind::macOS && loadMacOSWording(macOS, ours)) {
        QCoreApplication::installTranslator(&macOS);
    }
    if (loadQtTranslation(qt, ours)) {
        QCoreApplication::installTranslator(&qt);
    } else {
        // Only a notice: the picture is still taken, with Qt's own texts left untranslated, and
        // the run does not fail for it.
        std::printf("no Qt translation for %s (install qt6-translations-l10n)\n", locale);
    }
    // The widgets are built inside this call, while the translators are installed. That is why
    // callers pass a function and not a finished image.
    QImage image = grab();
    // Removing a translator that was never installed does nothing, so the ones skipped above need
    // no tracking. Afterwards the next language starts clean.
    QCoreApplication::removeTranslator(&macOS);
    QCoreApplication::removeTranslator(&qt);
    QCoreApplication::removeTranslator(&ours);
    QLocale::setDefault(previous);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set before
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Each picture opens and closes its own windows, and the last one closing must not ask the
    // application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    // Fixes the language of the first set of pictures, whatever the machine's own locale is.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    const QDir dir(folder);
    bool ok = true;
    // `&=` does not short-circuit as `&&` would, so one failed picture does not keep the later
    // ones from being made.
    ok &= save(grabWelcome(PlatformKind::x11, false), dir.filePath("welcome-waiting.png"));
    ok &= save(grabWelcome(PlatformKind::x11, true), dir.filePath("welcome-granted.png"));
    ok &= save(grabWelcome(PlatformKind::macOS, false), dir.filePath("welcome-waiting-macos.png"));
    ok &= save(grabWelcome(PlatformKind::macOS, true), dir.filePath("welcome-granted-macos.png"));
    ok &= save(grabGnomeWelcome(false), dir.filePath("welcome-gnome-install.png"));
    ok &= save(grabGnomeWelcome(true), dir.filePath("welcome-gnome-installed.png"));
    ok &= save(grabMenu(PlatformKind::x11, true), dir.filePath("menu-open.png"));
    ok &= save(grabMenu(PlatformKind::x11, false), dir.filePath("menu-open-without-access.png"));
    ok &= save(grabWelcome(PlatformKind::x11, true, false),
               dir.filePath("welcome-granted-not-installed.png"));
    ok &= save(grabSaveSnapshot(), dir.filePath("save-snapshot.png"));
    // Every shipped language, for the screens a new user meets first.
    struct Language {
        const char* locale;
        const char* suffix; // as the translation's file is named
    };
    for (const Language& language :
         {Language{"de_DE", "de"}, Language{"fr_FR", "fr"}, Language{"es_ES", "es"},
          Language{"ja_JP", "ja"}, Language{"zh_CN", "zh_CN"}}) {
        const char* locale = language.locale;
        // Gives "-de.png", for example, so the German picture becomes "welcome-waiting-de.png"
        // beside the English "welcome-waiting.png".
        const QString png = u'-' + QString::fromLatin1(language.suffix) + QStringLiteral(".png");
        ok &= save(inLanguage(locale, [] { return grabWelcome(PlatformKind::x11, false); }),
                   dir.filePath(QStringLiteral("welcome-waiting") + png));
        ok &= save(inLanguage(locale, [] { return grabWelcome(PlatformKind::x11, true); }),
                   dir.filePath(QStringLiteral("welcome-granted") + png));
        ok &= save(inLanguage(locale, [] { return grabMenu(PlatformKind::x11, true); }),
                   dir.filePath(QStringLiteral("menu-open") + png));
        ok &= save(inLanguage(locale, [] { return grabSaveSnapshot(); }),
                   dir.filePath(QStringLiteral("save-snapshot") + png));
        // The platform is named twice: inside the function for the scripted desktop, and as the
        // last argument so that inLanguage adds the macOS wording.
        ok &= save(inLanguage(
                       locale, [] { return grabWelcome(PlatformKind::macOS, false); },
                       PlatformKind::macOS),
                   dir.filePath(QStringLiteral("welcome-waiting-macos") + png));
    }
    std::printf("screenshots in %s\n", qPrintable(QDir(folder).absolutePath()));
    return ok ? 0 : 1;
}
