// The built program in a Wayland session: its X server is Xwayland, which shows only its own
// clients, so Kelvane opens no connection to it, whether an agent serves the session or not.
#include "program_run.hpp"
#include "x11_fixture.hpp"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <xcb/res.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace kelvane {
namespace {

class WaylandSession : public test::X11Fixture {
protected:
    void TearDown() override {
        stop();
        X11Fixture::TearDown();
    }

    // The clients the X server has now, as X-Resource counts them.
    int xClients() {
        xcb_connection_t* c = session().connection();
        xcb_res_query_clients_reply_t* reply =
            xcb_res_query_clients_reply(c, xcb_res_query_clients(c), nullptr);
        if (reply == nullptr) {
            return -1;
        }
        const int count = static_cast<int>(reply->num_clients);
        std::free(reply);
        return count;
    }

    // Kelvane in a session of the given type and desktop, drawing off screen, with a home and
    // buses of its own; true once its command line answers.
    bool start(const QString& sessionType, const QString& desktop) {
        QDir(home_.path()).mkpath(QStringLiteral("config/Kelvane"));
        QFile conf(home_.filePath(QStringLiteral("config/Kelvane/Kelvane.conf")));
        if (!conf.open(QIODevice::WriteOnly)) {
            return false;
        }
        conf.write("[General]\nonboarded=true\n");
        conf.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(session().displayName()));
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), sessionType);
        env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        const QString noBus = QStringLiteral("unix:path=") + home_.filePath(QStringLiteral("none"));
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), noBus);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), noBus);
        environment_ = env;
        kelvane_.setProcessEnvironment(env);
        kelvane_.start(QStringLiteral(KELVANE_APP_EXECUTABLE), {});
        if (!kelvane_.waitForStarted(5000)) {
            return false;
        }
        // Exit status 3: no instance answers yet.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const test::ProgramRun status = test::runProgram(
                QStringLiteral(KELVANE_APP_EXECUTABLE), {QStringLiteral("status")}, environment_);
            if (status.status >= 0 && status.status != 3) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    void stop() {
        if (kelvane_.state() != QProcess::NotRunning) {
            kelvane_.kill();
            kelvane_.waitForFinished(5000);
        }
    }

    QTemporaryDir home_;
    QProcessEnvironment environment_;
    QProcess kelvane_;
};

TEST_F(WaylandSession, OpensNoConnectionToTheXServer) {
    struct Case {
        const char* type;
        const char* desktop;
        bool connects;
    };
    const Case cases[] = {
        {"wayland", "KDE", false},          // served by KWin's agent (none runs here)
        {"wayland", "ubuntu:GNOME", false}, // served by GNOME Shell's extension
        {"wayland", "sway", false},         // served by nothing
        {"x11", "KDE", true},               // the control: an X11 session does connect
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.desktop);
        const int before = xClients();
        ASSERT_GT(before, 0);
        ASSERT_TRUE(start(QString::fromLatin1(c.type), QString::fromLatin1(c.desktop)));
        const int running = xClients();
        stop();
        if (c.connects) {
            EXPECT_GT(running, before);
        } else {
            EXPECT_EQ(running, before);
        }
    }
}

} // namespace
} // namespace kelvane
