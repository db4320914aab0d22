// The built command line (kelvanectl, and the program with a command) in the user's language:
// its help, its errors and the status of a running instance, with Qt's own words in the same
// language; what kelvanectl hands to the program beside it; and the windowed program without a
// display, which says so in one line.
#include "control/exit_status.hpp"
#include "control/snapshot_name.hpp"
#include "program_run.hpp"

#include "kelvane/file_snapshot_store.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

namespace kelvane {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class CommandLineLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("runtime")));
        ASSERT_TRUE(QFile::setPermissions(home_.filePath(QStringLiteral("runtime")),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    void TearDown() override {
        if (instance_.state() != QProcess::NotRunning) {
            instance_.kill();
            instance_.waitForFinished(5000);
        }
    }

    // A German user's environment with nothing of this machine's: no display, no buses, a home
    // and a runtime folder of its own.
    QProcessEnvironment german() const {
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), home_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + home_.filePath(QStringLiteral("no-bus")));
        env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        return env;
    }

    // kelvanectl, as users run the command line.
    test::ProgramRun command(const QStringList& arguments,
                             const QProcessEnvironment& environment) const {
        return test::runProgram(QStringLiteral(KELVANE_COMMAND_LINE_EXECUTABLE), arguments,
                                environment);
    }

    QTemporaryDir home_;
    QProcess instance_;
};

TEST_F(CommandLineLanguage, HelpErrorsAndStatusAreGermanWithQtsOwnWords) {
    const QProcessEnvironment env = german();

    // kelvanectl and the program with a command say the same, each naming itself as the user
    // types it.
    struct Case {
        const char* executable;
        const char* name;
    };
    const Case cases[] = {
        {KELVANE_COMMAND_LINE_EXECUTABLE, "kelvanectl"},
        {KELVANE_APP_EXECUTABLE, "Kelvane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = [&](const QStringList& arguments) {
            return test::runProgram(QString::fromLatin1(c.executable), arguments, env);
        };
        const test::ProgramRun help = run({QStringLiteral("--help")});
        EXPECT_EQ(help.status, 0);
        // Qt's words ("Aufruf", "Optionen") beside the program's.
        EXPECT_THAT(help.out,
                    HasSubstr(std::string("Aufruf: ") + c.name + " [Optionen] <Befehl> [NAME]\n"));
        EXPECT_THAT(help.out, HasSubstr("\nOptionen:\n"));
        EXPECT_THAT(help.out, HasSubstr("Befehle:"));
        EXPECT_THAT(help.out, HasSubstr("Zeigt diese Hilfe an."));
        EXPECT_THAT(help.out, HasSubstr("9 keine grafische Sitzung"));
        EXPECT_THAT(help.out, Not(HasSubstr(c.executable)));
        EXPECT_THAT(help.out, Not(HasSubstr("--help-all")));
        EXPECT_THAT(help.out, Not(HasSubstr("Argumente:")));

        const test::ProgramRun unknown = run({QStringLiteral("--bogus")});
        EXPECT_EQ(unknown.status, control::code(control::ExitStatus::usage));
        EXPECT_EQ(unknown.err, "Unbekannte Option „--bogus“. Siehe Kelvane --help.\n");
        EXPECT_EQ(unknown.out, "");

        const test::ProgramRun notRunning = run({QStringLiteral("status")});
        EXPECT_EQ(notRunning.status, control::code(control::ExitStatus::notRunning));
        EXPECT_EQ(notRunning.err, "Kelvane läuft nicht.\n");
    }

    // A running instance, without a display to reach: its answers and the command line's own
    // lines are German alike.
    QProcessEnvironment withInstance = env;
    withInstance.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    instance_.setProcessEnvironment(withInstance);
    instance_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    instance_.start(QStringLiteral(KELVANE_APP_EXECUTABLE), {});
    ASSERT_TRUE(instance_.waitForStarted(5000));
    test::ProgramRun status;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            status = command({QStringLiteral("status")}, env);
            return status.status == 0;
        },
        15000))
        << status.err;
    EXPECT_EQ(status.out, "Noch nichts zu melden.\nFenstermanager: nicht verbunden\n");
    const test::ProgramRun save = command({QStringLiteral("save")}, env);
    EXPECT_EQ(save.status, control::code(control::ExitStatus::noAccess));
    EXPECT_EQ(save.err, "Kelvane ist mit keinem X11-Fenstermanager verbunden.\n");
}

// What only the program does, kelvanectl hands to the program beside it: without an instance
// the snapshots still come from the folder, as the program lists them. Alone, kelvanectl says
// that Kelvane is not running, or which program it could not start.
TEST_F(CommandLineLanguage, WhatOnlyTheProgramDoesKelvanectlHandsToTheProgramBesideIt) {
    const QProcessEnvironment env = german();
    FileSnapshotStore store(home_.filePath(QStringLiteral("data/Kelvane/snapshots")).toStdString(),
                            control::isStoredSnapshotName);
    ASSERT_TRUE(store.save(Snapshot{"zeta", Layout{}}));
    ASSERT_TRUE(store.save(Snapshot{"Alpha", Layout{}}));
    const QString alone = home_.filePath(QStringLiteral("alone/kelvanectl"));
    ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("alone")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELVANE_COMMAND_LINE_EXECUTABLE), alone));

    const QStringList list = {QStringLiteral("snapshot"), QStringLiteral("list")};
    const std::string fromFolder =
        "Kelvane läuft nicht; das sind die Schnappschüsse auf der Festplatte.\n";
    struct Case {
        QString executable;
        QStringList arguments;
        int status;
        std::string out;
        std::string err; // contained in what it says on standard error
    };
    const Case cases[] = {
        {QStringLiteral(KELVANE_COMMAND_LINE_EXECUTABLE), list, 0, "Alpha\nzeta\n", fromFolder},
        {QStringLiteral(KELVANE_APP_EXECUTABLE), list, 0, "Alpha\nzeta\n", fromFolder},
        {alone, list, control::code(control::ExitStatus::notRunning), "", "Kelvane läuft nicht.\n"},
        {alone,
         {},
         control::code(control::ExitStatus::failed),
         "",
         home_.filePath(QStringLiteral("alone/Kelvane: ")).toStdString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executable.toStdString() + " " + c.arguments.join(u' ').toStdString());
        const test::ProgramRun run = test::runProgram(c.executable, c.arguments, env);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_THAT(run.err, HasSubstr(c.err));
    }
}

TEST_F(CommandLineLanguage, WithoutADisplayTheWindowedProgramSaysSoInOneLine) {
    struct Case {
        const char* language;
        const char* says;
    };
    const Case cases[] = {
        {"C", "Kelvane needs a graphical session, and none could be opened.\n"},
        {"de_DE.UTF-8",
         "Kelvane braucht eine grafische Sitzung, aber es ließ sich keine öffnen.\n"},
    };
    // kelvanectl without a command starts the program beside it, which says the same.
    for (const char* executable : {KELVANE_APP_EXECUTABLE, KELVANE_COMMAND_LINE_EXECUTABLE}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(executable) + " " + c.language);
            QProcessEnvironment env = german();
            env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.language));
            const test::ProgramRun run = test::runProgram(QString::fromLatin1(executable), {}, env);
            EXPECT_EQ(run.status, control::code(control::ExitStatus::noDisplay));
            EXPECT_EQ(run.err, c.says);
        }
    }
}

} // namespace
} // namespace kelvane
