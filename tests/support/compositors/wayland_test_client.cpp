// A real Wayland client for the desktops' suites: one Qt window with the title and application id
// given, optionally maximised at start. It runs until its standard input closes, and says "shown"
// on its standard output once the compositor has taken its first frame.
#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

#include <cstring>

namespace {

// A shell places a new window when it takes the window's first frame, over any move before; so
// a suite moves a window only once this has told it that the frame was taken. That is known at
// the first frame callback after the first paint: Qt holds an update requested while a frame
// callback is pending until the compositor answers it, which it does only once it took that
// frame.
class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        if (painted_) {
            return;
        }
        painted_ = true;
        // Later, once the first frame is committed: the paint is flushed after this returns.
        QTimer::singleShot(0, this, [this] {
            windowHandle()->installEventFilter(this);
            windowHandle()->requestUpdate();
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && !told_) {
            told_ = true;
            const char line[] = "shown\n";
            [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line, sizeof line - 1);
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
    bool told_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        return 2;
    }
    QGuiApplication::setDesktopFileName(QString::fromUtf8(argv[2]));
    Window window;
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
