// A tray menu on a real X server for the key-press test: a scripted model, the menu held open
// (opened again whenever it closes), and one line on standard output for everything the test
// waits for: "open <the Excluded Apps rows>", "hover <item>", "closed", "status <text>". Lines
// on standard input change the model while the menu is open: "busy" (a status line) and
// "launch <name>" (an application starts).
#include "app_test_support.hpp"
#include "menu/menu_bar_extra.hpp"

#include <QApplication>
#include <QMenu>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    kelvane::test::ModelWorld world(kelvane::PlatformKind::x11);
    world.services->trusted = argc > 1 && std::strcmp(argv[1], "trusted") == 0;
    kelvane::AppModel& model = world.makeModel();
    kelvane::MenuBarExtra extra(model, [] {});
    QMenu* menu = extra.menu();

    QObject::connect(&model, &kelvane::AppModel::changed,
                     [&] { say(QStringLiteral("status ") + model.status()); });
    QObject::connect(menu, &QMenu::aboutToShow, [menu] {
        QStringList apps;
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr) {
                for (QAction* app : action->menu()->actions()) {
                    apps << app->text();
                }
            }
        }
        say(QStringLiteral("open ") + apps.join(QLatin1Char(',')));
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[256] = {};
        if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0) {
            input.setEnabled(false);
            return;
        }
        const QString command = QString::fromUtf8(line).trimmed();
        if (command == QLatin1String("busy")) {
            model.handleEvent(kelvane::EngineEvent::busy());
        } else if (command.startsWith(QLatin1String("launch "))) {
            const QString name = command.mid(7);
            world.services->running.push_back({QStringLiteral("com.example.") + name, name, true});
            world.system->post({.windowsAdded = true});
            say(QStringLiteral("launched ") + name);
        }
    });
    QObject::connect(menu, &QMenu::hovered,
                     [](QAction* action) { say(QStringLiteral("hover ") + action->text()); });
    QObject::connect(menu, &QMenu::aboutToHide, [menu] {
        say(QStringLiteral("closed"));
        QTimer::singleShot(0, menu, [menu] { menu->popup(QPoint(200, 200)); });
    });
    QTimer::singleShot(0, menu, [menu] { menu->popup(QPoint(200, 200)); });
    return QApplication::exec();
}
