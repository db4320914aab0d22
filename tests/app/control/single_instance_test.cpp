// One instance per user, with the built program: a second launch hands over and exits 0, a
// socket left by a killed instance is recovered, launches racing each other end with one
// instance, and a socket folder that is not private keeps the channel closed.
#include "control/control_location.hpp"
#include "program_run.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace kelvane {
namespace {

using ::testing::HasSubstr;

// Runs the built program as real processes whose home, settings, data, runtime folder and D-Bus
// addresses all lie in one temporary folder. launch() starts an instance that keeps running,
// command() runs a client against it, and answering() polls with such clients until one gets a
// reply. A started process is not yet listening, so tests that need the channel wait for
// answering() first. The environment and the socket path are worked out from runtime_ at each
// call, so a test that changes the folder or its mode affects what it launches next. The last test
// checks the folder rules directly, without a process.
class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        runtime_ = home_.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime_));
        // The mode is set explicitly because mkpath follows the umask, and the channel stays
        // closed in a folder others can reach.
        setMode(runtime_, 0700);
    }

    // This also runs after a failed assertion, so no instance outlives its test.
    void TearDown() override {
        for (auto& process : processes_) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // A failed assertion here returns from this helper only; the calling test carries on, marked
    // as failed.
    static void setMode(const QString& path, unsigned mode) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }

    // A home of its own, no display: the instance runs on Qt's offscreen platform.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        // Nothing creates this socket, so connecting to either bus fails and the machine's own
        // services stay out of the test.
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + home_.filePath(QStringLiteral("no-bus")));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + home_.filePath(QStringLiteral("no-bus")));
        return env;
    }

    // The returned pointer stays owned by processes_. It remains valid as more are launched, since
    // the vector moves the unique_ptrs and not the processes. The check is an EXPECT because a
    // fatal assertion cannot be used in a function that returns a value.
    QProcess* launch() {
        auto& process = processes_.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(environment());
        process->start(QStringLiteral(KELVANE_APP_EXECUTABLE), {});
        EXPECT_TRUE(process->waitForStarted(5000));
        return process.get();
    }

    test::ProgramRun command(const QStringList& arguments) {
        return test::runProgram(QStringLiteral(KELVANE_APP_EXECUTABLE), arguments, environment());
    }

    // Until an instance answers `status`.
    bool answering() {
        // Each poll is a complete client run. qWaitFor handles events in between, which also keeps
        // the states of the launched processes up to date.
        return QTest::qWaitFor([&] { return command({QStringLiteral("status")}).status == 0; },
                               15000);
    }

    static int running(const std::vector<QProcess*>& processes) {
        int count = 0;
        for (QProcess* p : processes) {
            // A process that is still starting counts as running, so a slow launch is not taken
            // for one that has ended.
            count += p->state() != QProcess::NotRunning ? 1 : 0;
        }
        return count;
    }

    QString socketPath() const { return control::controlLocationIn(runtime_).socketPath; }

    // Declared before processes_, so it is destroyed after them and the folder outlasts the
    // processes using it.
    QTemporaryDir home_;
    QString runtime_;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

TEST_F(SingleInstance, ASecondLaunchHandsOverAndExitsZero) {
    QProcess* first = launch();
    // Without this wait the two launches would race, and either could be the one that stays.
    ASSERT_TRUE(answering());
    QProcess* second = launch();
    ASSERT_TRUE(second->waitForFinished(15000));
    // The exit code means something only after a normal exit, so that is checked as well.
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(command({QStringLiteral("status")}).status, 0);
}

TEST_F(SingleInstance, ASocketLeftByAKilledInstanceIsRecovered) {
    QProcess* first = launch();
    // The socket must exist before the kill, or there would be nothing to recover.
    ASSERT_TRUE(answering());
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    ASSERT_TRUE(first->waitForFinished(5000));
    ASSERT_TRUE(QFile::exists(socketPath())) << "the killed instance leaves its socket behind";
    // Status 3 means that no instance answered; a folder that may not be used gives 1 instead.
    EXPECT_EQ(command({QStringLiteral("status")}).status, 3) << "nobody listens on it";

    QProcess* next = launch();
    ASSERT_TRUE(answering());
    EXPECT_EQ(next->state(), QProcess::Running);
}

TEST_F(SingleInstance, LaunchesRacingEachOtherEndWithOneInstance) {
    std::vector<QProcess*> racing;
    for (int i = 0; i < 4; ++i) {
        // No waiting for an answer between launches, so that all four compete for the same socket
        // and lock.
        racing.push_back(launch());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return running(racing) == 1; }, 20000))
        << running(racing) << " still running";
    // The others handed over; give a late one the time to misbehave.
    QTest::qWait(1000);
    EXPECT_EQ(running(racing), 1);
    for (QProcess* p : racing) {
        if (p->state() == QProcess::NotRunning) {
            // Losing the race counts as a successful handover, not as an error.
            EXPECT_EQ(p->exitCode(), 0);
        }
    }
    EXPECT_TRUE(answering());
}

TEST_F(SingleInstance, AFolderOthersCanReachKeepsTheChannelClosed) {
    setMode(runtime_, 0755);
    QProcess* instance = launch();
    // A fixed wait, because answering() could never succeed with the channel closed.
    QTest::qWait(1500);
    ASSERT_EQ(instance->state(), QProcess::Running) << "still a reason to run, not to listen";
    EXPECT_FALSE(QFile::exists(socketPath()));
    const test::ProgramRun client = command({QStringLiteral("status")});
    EXPECT_EQ(client.status, 1);
    EXPECT_THAT(client.err, HasSubstr("can be reached by other users"));
    // Ending the process first means that everything it wrote to standard error has arrived when
    // it is read below.
    instance->kill();
    instance->waitForFinished(5000);
    EXPECT_THAT(instance->readAllStandardError().toStdString(),
                HasSubstr("Kelvane takes no commands"));
}

// Idle connections far beyond the instance's descriptor table, which it cannot raise here: the
// oldest are closed for newer ones, and `status` is still answered.
TEST_F(SingleInstance, ATableFullOfIdleConnectionsLeavesTheChannelAnswering) {
    rlimit own{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &own), 0);
    // The test itself holds 1100 sockets open, so it raises its soft limit as far as the hard
    // limit allows.
    own.rlim_cur = own.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &own);
    ASSERT_GE(own.rlim_cur, rlim_t{1200}) << "this test needs room for its own connections";
    // launch() is not used because the modifier has to be in place before the process starts.
    auto& process = processes_.emplace_back(std::make_unique<QProcess>());
    process->setProcessEnvironment(environment());
    // Runs in the child process before the program is executed, so the test's own limit is
    // untouched. The hard limit is lowered too, since a program may raise its soft limit up to the
    // hard one.
    process->setChildProcessModifier([] {
        const rlimit small{256, 256};
        ::setrlimit(RLIMIT_NOFILE, &small);
    });
    process->start(QStringLiteral(KELVANE_APP_EXECUTABLE), {});
    ASSERT_TRUE(process->waitForStarted(5000));
    ASSERT_TRUE(answering());
    std::vector<int> idle;
    const QByteArray path = QFile::encodeName(socketPath());
    // 1100 connections are more than four times the 256 descriptors the instance may have.
    for (int i = 0; i < 1100; ++i) {
        // Non-blocking, so that connect returns at once when the backlog is full. Close-on-exec
        // keeps the clients started by command() from inheriting these sockets.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ASSERT_GE(fd, 0);
        // Zeroed, so the path copied in below without its terminator is still followed by NUL
        // bytes.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        // A full backlog refuses for a moment; that is no failure of the channel.
        (void)::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        idle.push_back(fd);
    }
    // Asked while the test still holds all its connections open.
    EXPECT_EQ(command({QStringLiteral("status")}).status, 0);
    EXPECT_TRUE(QFile::exists(socketPath()));
    for (const int fd : idle) {
        ::close(fd);
    }
    // Asked again after all of them hang up at once, which the instance must survive too.
    EXPECT_EQ(command({QStringLiteral("status")}).status, 0);
    EXPECT_EQ(process->state(), QProcess::Running);
}

// Where the channel may not be used, the lock in the private data folder still keeps one
// instance: a second launch says so and ends.
TEST_F(SingleInstance, WithTheRuntimeFolderUnusableASecondLaunchIsStillRefused) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    // Worked out while runtime_ is still good, because one of the cases clears it.
    const QString lock = control::controlLocationIn(runtime_).lockPath;
    // The lambdas capture by reference, so they change the fixture's own runtime_, which the
    // launches below then use.
    const std::vector<Case> cases{
        {"open folder", [&] { setMode(runtime_, 0755); }},
        {"link at the lock",
         [&] { ASSERT_EQ(::symlink("/tmp/elsewhere", QFile::encodeName(lock).constData()), 0); }},
        {"no runtime folder", [&] { runtime_.clear(); }},
    };
    const QString kept = runtime_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime_ = kept;
        c.spoil();
        QProcess* first = launch();
        // The channel is closed in these cases, so there is no answer to wait for.
        QTest::qWait(1500);
        ASSERT_EQ(first->state(), QProcess::Running);
        QProcess* second = launch();
        ASSERT_TRUE(second->waitForFinished(15000));
        // With no channel to hand over through, the second launch fails with 1, where a handover
        // would give 0.
        EXPECT_EQ(second->exitCode(), 1);
        EXPECT_THAT(second->readAllStandardError().toStdString(), HasSubstr("already running"));
        EXPECT_EQ(first->state(), QProcess::Running);
        // All cases share one data folder, so an instance left running would make the next case's
        // first launch the one refused.
        first->kill();
        first->waitForFinished(5000);
        runtime_ = kept;
        setMode(runtime_, 0700);
        // Removes the link itself and not what it points to, leaving the lock path free for the
        // next case.
        QFile::remove(lock);
    }
}

TEST(ControlLocation, OnlyAPrivateFolderOfThisUserIsUsed) {
    QTemporaryDir base;
    const QString good = base.filePath(QStringLiteral("good"));
    const QString open = base.filePath(QStringLiteral("open"));
    const QString group = base.filePath(QStringLiteral("group"));
    const QString link = base.filePath(QStringLiteral("link"));
    const QString file = base.filePath(QStringLiteral("file"));
    for (const QString& folder : {good, open, group}) {
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    ::chmod(QFile::encodeName(good).constData(), 0700);
    ::chmod(QFile::encodeName(open).constData(), 0777);
    ::chmod(QFile::encodeName(group).constData(), 0750);
    // The target would pass on its own, so this shows that the link itself is examined and not
    // followed.
    ASSERT_TRUE(QFile::link(good, link));
    QFile(file).open(QIODevice::WriteOnly);

    // An empty string means that the folder has no problem.
    EXPECT_EQ(control::privateFolderProblem(good), QString());
    EXPECT_THAT(control::privateFolderProblem(open).toStdString(), HasSubstr("mode 0777"));
    EXPECT_THAT(control::privateFolderProblem(group).toStdString(), HasSubstr("mode 0750"));
    EXPECT_THAT(control::privateFolderProblem(link).toStdString(), HasSubstr("is not a folder"));
    EXPECT_THAT(control::privateFolderProblem(file).toStdString(), HasSubstr("is not a folder"));
    EXPECT_THAT(
        control::privateFolderProblem(base.filePath(QStringLiteral("missing"))).toStdString(),
        HasSubstr("is not a folder"));
    // An empty path stands for an unset variable, so the message names the variable and not a
    // folder.
    EXPECT_THAT(control::privateFolderProblem(QString()).toStdString(),
                HasSubstr("XDG_RUNTIME_DIR"));
    EXPECT_FALSE(control::controlLocationIn(open).usable());
    EXPECT_TRUE(control::controlLocationIn(good).usable());

    // Another user's folder, which only the superuser can make here.
    if (::geteuid() == 0) {
        // The mode is 0700 as in the good folder, which leaves the owner as the only reason to
        // refuse it.
        const QString theirs = base.filePath(QStringLiteral("theirs"));
        ASSERT_TRUE(QDir().mkpath(theirs));
        ::chmod(QFile::encodeName(theirs).constData(), 0700);
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
        EXPECT_THAT(control::privateFolderProblem(theirs).toStdString(),
                    HasSubstr("belongs to another user"));
    }
}

} // namespace
} // namespace kelvane
