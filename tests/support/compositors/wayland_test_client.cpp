// A real Wayland client for the KWin suite: one Qt window with the title and application id
// given, optionally maximised at start. It runs until its standard input closes.
#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <unistd.h>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        return 2;
    }
    QGuiApplication::setDesktopFileName(QString::fromUtf8(argv[2]));
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(argv[1]));
    window.resize(400, 300);
    if (argc > 3 && std::strcmp(argv[3], "--maximized") == 0) {
        window.showMaximized();
    } else {
        window.show();
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char byte;
        if (read(STDIN_FILENO, &byte, 1) <= 0) {
            app.quit();
        }
    });
    return app.exec();
}
