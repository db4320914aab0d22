/*
 * Runs the program as a child process inside a temporary home. start() writes the settings file,
 * builds the environment and launches; the environment is kept so that later commands run in the
 * same one. The stopping_ flag separates an end the test asked for from one to report.
 */
#include "kelvane_instance.hpp"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace kelvane::test {

bool KelvaneInstance::start(const std::string& display, const QString& systemBus,
                            const QProcessEnvironment& overrides) {
    // Opening a file for writing does not create its directories, so without this the open below
    // fails.
    QDir(home_.path()).mkpath(QStringLiteral("config/Kelvane"));
    QFile conf(home_.filePath(QStringLiteral("config/Kelvane/Kelvane.conf")));
    if (!conf.open(QIODevice::WriteOnly)) {
        return false;
    }
    conf.write("[General]\nonboarded=true\n");
    conf.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), home_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
    // With no bus given, the address names a socket path inside the temporary home, which keeps
    // the child off the machine's bus.
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
               systemBus.isEmpty()
                   ? QStringLiteral("unix:path=") + home_.filePath(QStringLiteral("no-bus"))
                   : systemBus);
    // Applied last, so an override can replace even the values set above, such as QT_QPA_PLATFORM.
    for (const QString& name : overrides.keys()) {
        env.insert(name, overrides.value(name));
    }
    environment_ = env;
    stopping_ = false;
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // An instance that ends before the test stops it is a fault; how it ended says which.
    QObject::connect(&process_, &QProcess::finished, [this](int code, QProcess::ExitStatus how) {
        if (!stopping_) {
            std::fprintf(stderr, "Kelvane ended on its own: %s %d\n",
                         how == QProcess::CrashExit ? "killed by signal" : "exit status", code);
        }
    });
    process_.start(executable_, {});
    return process_.waitForStarted(5000);
}

void KelvaneInstance::stop() {
    // Set before the kill, because `finished` is emitted during the wait below and its handler
    // reads this flag.
    stopping_ = true;
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

} // namespace kelvane::test
