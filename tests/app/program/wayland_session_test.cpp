// The built program in a Wayland session: its X server is Xwayland, which shows only its own
// clients, so Kelvane opens no connection to it, whether an agent serves the session or not.
#include "kelvane_instance.hpp"
#include "x11_fixture.hpp"

#include <gtest/gtest.h>

#include <xcb/res.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace kelvane {
namespace {

class WaylandSession : public test::X11Fixture {
protected:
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

    // Kelvane in a session of that type and desktop, drawing off screen and with no session
    // bus; true once its command line answers (exit status 3: no instance answers yet).
    bool start(test::KelvaneInstance& kelvane, const char* type, const char* desktop) {
        QProcessEnvironment session;
        session.insert(QStringLiteral("XDG_SESSION_TYPE"), QString::fromLatin1(type));
        session.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QString::fromLatin1(desktop));
        session.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        session.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + kelvane.homePath(QStringLiteral("none")));
        if (!kelvane.start(X11Fixture::session().displayName(), {}, session)) {
            return false;
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            const test::ProgramRun status = kelvane.command({QStringLiteral("status")});
            if (status.status >= 0 && status.status != 3) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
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
        test::KelvaneInstance kelvane(QStringLiteral(KELVANE_APP_EXECUTABLE),
                                      QStringLiteral(KELVANE_COMMAND_LINE_EXECUTABLE));
        ASSERT_TRUE(start(kelvane, c.type, c.desktop));
        const int running = xClients();
        kelvane.stop();
        if (c.connects) {
            EXPECT_GT(running, before);
        } else {
            EXPECT_EQ(running, before);
        }
    }
}

} // namespace
} // namespace kelvane
