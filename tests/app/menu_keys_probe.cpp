// A tray menu on a real X server for the key-press test: a scripted model, the menu held open
// (opened again whenever it closes), and one line on standard output for everything the test
// waits for: "open", "hover <item>", "closed", "status <text>".
#include "app_test_support.hpp"
#include "menu/menu_bar_extra.hpp"

#include <QApplication>
#include <QMenu>
#include <QTimer>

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
    QObject::connect(menu, &QMenu::aboutToShow, [] { say(QStringLiteral("open")); });
    QObject::connect(menu, &QMenu::hovered,
                     [](QAction* action) { say(QStringLiteral("hover ") + action->text()); });
    QObject::connect(menu, &QMenu::aboutToHide, [menu] {
        say(QStringLiteral("closed"));
        QTimer::singleShot(0, menu, [menu] { menu->popup(QPoint(200, 200)); });
    });
    QTimer::singleShot(0, menu, [menu] { menu->popup(QPoint(200, 200)); });
    return QApplication::exec();
}
