// The built program in a real headless KWin that crashes and is started again: Qt ends a process
// whose Wayland connection broke, and Kelvane's keeper starts the instance again once KWin
// listens, connected to the new KWin and with the layout it had saved still there.
#include "desktop_test.hpp"
#include "program_run.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <thread>

namespace kelvane::test {
namespace {

using namespace std::chrono_literals;

class KWinApplicationTest : public ::testing::TestWithParam<Release> {
protected:
    void SetUp() override {
        if (!requireDesktop(Desktop::kwin, GetParam())) {
            return;
        }
        std::string error;
        session_ = KWinSession::start(error, GetParam());
        ASSERT_TRUE(session_) << error;
        const QString folder = QString::fromStdString(session_->folder());
        QDir().mkpath(folder + QStringLiteral("/config/Kelvane"));
        QFile conf(folder + QStringLiteral("/config/Kelvane/Kelvane.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[General]\nonboarded=true\n");
        conf.close();
        for (const std::string& variable : session_->clientEnvironment()) {
            const auto equals = variable.find('=');
            environment_.insert(QString::fromStdString(variable.substr(0, equals)),
                                QString::fromStdString(variable.substr(equals + 1)));
        }
        const auto set = [&](const char* name, const QString& value) {
            environment_.insert(QString::fromLatin1(name), value);
        };
        set("PATH", QStringLiteral("/usr/bin:/bin"));
        set("HOME", folder);
        set("XDG_CONFIG_HOME", folder + QStringLiteral("/config"));
        set("XDG_DATA_HOME", folder + QStringLiteral("/data"));
        set("DBUS_SYSTEM_BUS_ADDRESS",
            QStringLiteral("unix:path=") + folder + QStringLiteral("/no-system-bus"));
        set("XDG_SESSION_TYPE", QStringLiteral("wayland"));
        set("XDG_CURRENT_DESKTOP", QStringLiteral("KDE"));
        set("QT_QPA_PLATFORM", QStringLiteral("wayland"));
        set("LANGUAGE", QStringLiteral("en"));
        set("LC_ALL", QStringLiteral("C.UTF-8"));
    }

    void TearDown() override {
        if (kelvane_.state() != QProcess::NotRunning) {
            kelvane_.terminate();
            if (!kelvane_.waitForFinished(5000)) {
                kelvane_.kill();
                kelvane_.waitForFinished(5000);
            }
        }
        for (HeadlessDesktop::Client& c : clients_) {
            session_->close(c);
        }
        session_.reset();
    }

    ProgramRun command(const QStringList& arguments) {
        return runProgram(QStringLiteral(KELVANE_COMMAND_LINE_EXECUTABLE), arguments, environment_);
    }

    // Whether the command line finds the instance connected to its agent, within 30 s.
    bool connected(ProgramRun& status) {
        for (int i = 0; i < 300; ++i) {
            status = command({QStringLiteral("status")});
            if (status.status == 0 && status.out.find(": connected") != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(200ms);
        }
        return false;
    }

    // The windows of each saved layout, by file.
    std::map<QString, std::size_t> savedWindows() {
        std::map<QString, std::size_t> out;
        const QDir folder(QString::fromStdString(session_->folder() + "/data/Kelvane"));
        for (const QString& name :
             folder.entryList({QStringLiteral("layout-*.json")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly)) {
                const auto layout =
                    nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
                if (layout.is_object() && layout.contains("windows")) {
                    out[name] = layout["windows"].size();
                }
            }
        }
        return out;
    }

    std::unique_ptr<KWinSession> session_;
    QProcessEnvironment environment_;
    QProcess kelvane_;
    std::vector<HeadlessDesktop::Client> clients_;
};

TEST_P(KWinApplicationTest, KelvaneComesBackConnectedAfterKWinRestartsWithItsLayoutKept) {
    clients_.push_back(session_->spawnWindow("kept", "org.kelvane.test", false));
    kelvane_.setProcessEnvironment(environment_);
    kelvane_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kelvane_.start(QStringLiteral(KELVANE_APP_EXECUTABLE), {});
    ASSERT_TRUE(kelvane_.waitForStarted(5000));
    ProgramRun status;
    ASSERT_TRUE(connected(status)) << status.out << status.err;
    std::map<QString, std::size_t> saved;
    for (int i = 0; i < 50 && saved.empty(); ++i) {
        command({QStringLiteral("save")});
        saved = savedWindows();
        std::this_thread::sleep_for(200ms);
    }
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_EQ(saved.begin()->second, 1u);

    // KWin crashes, taking its clients' connections with it, and is started again.
    std::string error;
    ASSERT_TRUE(session_->restart(error)) << error;
    EXPECT_TRUE(connected(status)) << "running and connected again: " << status.out << status.err;
    EXPECT_EQ(kelvane_.state(), QProcess::Running);
    // The window went with the old KWin; what was saved of it stays until it is seen again.
    std::this_thread::sleep_for(6s); // past a periodic save
    EXPECT_EQ(savedWindows().at(saved.begin()->first), 1u) << "the layout is not saved over";
}

INSTANTIATE_TEST_SUITE_P(, KWinApplicationTest, ::testing::ValuesIn(desktopReleases()),
                         releaseName<Desktop::kwin>);

} // namespace
} // namespace kelvane::test
