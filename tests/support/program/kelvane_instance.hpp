// The built program running on a test's X desktop with a home of its own, so that nothing of the
// user's is read or written, and its command line (kelvanectl, or the program itself with a
// command) in that same environment.
#pragma once

#include "program_run.hpp"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace kelvane::test {

class KelvaneInstance {
public:
    // `commandLine` is the built kelvanectl that `command` runs.
    KelvaneInstance(QString executable, QString commandLine)
        : executable_(std::move(executable)), commandLine_(std::move(commandLine)) {}
    ~KelvaneInstance() { stop(); }

    KelvaneInstance(const KelvaneInstance&) = delete;
    KelvaneInstance& operator=(const KelvaneInstance&) = delete;

    // Starts it onboarded on that display. `systemBus` stands in for the system bus; without
    // one there is none, so the machine's logind stays out of it. `overrides` are set last (a
    // session type, a platform plugin). False when it did not start.
    bool start(const std::string& display, const QString& systemBus = {},
               const QProcessEnvironment& overrides = {});
    // Ends it at once, as a crash or a logout would.
    void stop();
    QProcess::ProcessState state() const { return process_.state(); }

    // The command line as users run it, kelvanectl, in the running instance's environment.
    ProgramRun command(const QStringList& arguments) const {
        return runProgram(commandLine_, arguments, environment_);
    }
    // The same command through the program itself, `Kelvane <command>`, as older scripts run it.
    ProgramRun programCommand(const QStringList& arguments) const {
        return runProgram(executable_, arguments, environment_);
    }

    const QString& executable() const { return executable_; }
    const QProcessEnvironment& environment() const { return environment_; }
    // A path in its home; "data/Kelvane" is where it keeps its layouts.
    QString homePath(const QString& relative) const { return home_.filePath(relative); }

private:
    QString executable_;
    QString commandLine_;
    QTemporaryDir home_;
    QProcessEnvironment environment_;
    QProcess process_;
    bool stopping_ = false;
};

} // namespace kelvane::test
