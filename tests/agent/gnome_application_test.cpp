// The built program in a real headless GNOME Shell: it takes the agent by the session's kind,
// the extension trusts that program and no other, and the command line finds it connected and
// saving the windows on the desktop.
#include "desktop_test.hpp"
#include "program_run.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace kelvane::test {
namespace {

using namespace std::chrono_literals;

class GnomeApplicationTest : public ::testing::TestWithParam<Release> {
protected:
    void SetUp() override {
        if (!requireDesktop(Desktop::gnomeShell, GetParam())) {
            return;
        }
        std::string error;
        session_ = GnomeSession::start(
            error, std::filesystem::canonical(KELVANE_APP_EXECUTABLE).string(), GetParam());
        ASSERT_TRUE(session_) << error;
        // The session's own data and settings: the layouts land beside the extension.
        const QString config = QString::fromStdString(session_->configHome());
        QDir().mkpath(config + QStringLiteral("/Kelvane"));
        QFile conf(config + QStringLiteral("/Kelvane/Kelvane.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[General]\nonboarded=true\n");
        conf.close();
        for (const std::string& variable : session_->clientEnvironment()) {
            const auto equals = variable.find('=');
            environment_.insert(QString::fromStdString(variable.substr(0, equals)),
                                QString::fromStdString(variable.substr(equals + 1)));
        }
        const auto set = [&](const char* name, const std::string& value) {
            environment_.insert(QString::fromLatin1(name), QString::fromStdString(value));
        };
        set("PATH", "/usr/bin:/bin");
        set("HOME", session_->folder());
        set("XDG_CONFIG_HOME", session_->configHome());
        set("XDG_DATA_HOME", session_->dataHome());
        set("DBUS_SYSTEM_BUS_ADDRESS", session_->systemBusAddress());
        set("GSETTINGS_BACKEND", "keyfile");
        set("XDG_SESSION_TYPE", "wayland");
        set("XDG_CURRENT_DESKTOP", "GNOME");
        set("QT_QPA_PLATFORM", "wayland");
        set("LANGUAGE", "en");
        set("LC_ALL", "C.UTF-8");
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

    std::size_t savedWindows() {
        std::size_t most = 0;
        const QDir folder(QString::fromStdString(session_->dataHome() + "/Kelvane"));
        for (const QString& name :
             folder.entryList({QStringLiteral("layout-*.json")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly)) {
                const auto layout =
                    nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
                if (layout.is_object() && layout.contains("windows")) {
                    most = std::max(most, layout["windows"].size());
                }
            }
        }
        return most;
    }

    std::unique_ptr<GnomeSession> session_;
    QProcessEnvironment environment_;
    QProcess kelvane_;
    std::vector<HeadlessDesktop::Client> clients_;
};

TEST_P(GnomeApplicationTest, TheBuiltProgramIsTrustedAndSavesTheWindowsOnTheDesktop) {
    clients_.push_back(session_->spawnWindow("first", "org.kelvane.test", false));
    clients_.push_back(session_->spawnWindow("second", "org.kelvane.test", true));
    kelvane_.setProcessEnvironment(environment_);
    kelvane_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kelvane_.start(QStringLiteral(KELVANE_APP_EXECUTABLE), {});
    ASSERT_TRUE(kelvane_.waitForStarted(5000));

    ProgramRun status;
    for (int i = 0; i < 100; ++i) {
        status = command({QStringLiteral("status")});
        if (status.status == 0 && status.out.find(": connected") != std::string::npos) {
            break;
        }
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_NE(status.out.find(": connected"), std::string::npos) << status.out << status.err;

    std::size_t saved = 0;
    for (int i = 0; i < 50 && saved < 2; ++i) {
        const ProgramRun save = command({QStringLiteral("save")});
        EXPECT_EQ(save.status, 0) << save.out << save.err;
        saved = savedWindows();
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_EQ(saved, 2u) << "both windows, and none of Kelvane's own";
}

std::string contentOf(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A process connects to the bus and forks; the parent becomes Kelvane's command line, kept
// waiting by a control socket that never answers, and the child claims Kelvane's name. The bus
// names the parent, which runs the recorded program, but it is no running instance: the
// extension tells it nothing. The real Kelvane, started meanwhile, says that its name is taken,
// claims it once the squatter is gone, and is trusted.
TEST_P(GnomeApplicationTest, AProcessPassingItselfOffAsKelvaneIsRefusedAndKelvaneStillTrusted) {
    clients_.push_back(session_->spawnWindow("first", "org.kelvane.test", false));
    const std::string runtime = session_->folder() + "/squatter-runtime";
    std::filesystem::create_directories(runtime);
    ASSERT_EQ(::chmod(runtime.c_str(), 0700), 0);
    // Listens and never accepts: the command line's request waits for its reply.
    const int silent = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = runtime + "/io.kelvane.Kelvane.socket";
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 4), 0);

    const std::string reportPath = session_->folder() + "/squatter-report";
    QProcessEnvironment squatterEnvironment = environment_;
    squatterEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime));
    QProcess squatter;
    squatter.setProcessEnvironment(squatterEnvironment);
    squatter.start(QStringLiteral(KELVANE_BUS_SQUATTER),
                   {QString::fromStdString(session_->busAddress()),
                    QString::fromStdString(reportPath), QStringLiteral(KELVANE_APP_EXECUTABLE),
                    QStringLiteral("status")});
    ASSERT_TRUE(squatter.waitForStarted(5000));
    for (int i = 0; i < 100 && contentOf(reportPath).find("owned") == std::string::npos; ++i) {
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_NE(contentOf(reportPath).find("owned"), std::string::npos) << contentOf(reportPath);

    kelvane_.setProcessEnvironment(environment_);
    kelvane_.start(QStringLiteral(KELVANE_APP_EXECUTABLE), {});
    ASSERT_TRUE(kelvane_.waitForStarted(5000));
    std::string said;
    for (int i = 0; i < 100 && said.find("owns the bus name") == std::string::npos; ++i) {
        kelvane_.waitForReadyRead(100);
        said += kelvane_.readAllStandardError().toStdString();
    }
    EXPECT_NE(said.find("owns the bus name io.kelvane.Kelvane"), std::string::npos) << said;
    // The extension saw the squatter come before Kelvane started, and had all this time.
    EXPECT_EQ(contentOf(reportPath).find("push"), std::string::npos) << "the squatter got windows";

    squatter.kill(); // the parent: the child follows it
    squatter.waitForFinished(5000);
    ProgramRun status;
    for (int i = 0; i < 100; ++i) {
        status = command({QStringLiteral("status")});
        if (status.status == 0 && status.out.find(": connected") != std::string::npos) {
            break;
        }
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_NE(status.out.find(": connected"), std::string::npos) << status.out << status.err;
    EXPECT_EQ(contentOf(reportPath).find("push"), std::string::npos);
    kelvane_.readAllStandardError();
    ::close(silent);
}

INSTANTIATE_TEST_SUITE_P(, GnomeApplicationTest, ::testing::ValuesIn(desktopReleases()),
                         releaseName<Desktop::gnomeShell>);

} // namespace
} // namespace kelvane::test
