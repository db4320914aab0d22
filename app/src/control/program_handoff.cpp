/*
 * Replaces the current process, by execv, with the program in the same folder. execProgramBeside
 * does the exec and comes back only with an error text; its two callers turn that return into a
 * message and an exit status, one dropping the reason, the other printing it. The Qt application
 * object must exist first, since the folder is taken from it.
 */
#include "control/program_handoff.hpp"

#include "control/exit_status.hpp"
#include "launch/app_identity.hpp"
#include "texts/command_texts.hpp"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace kelvane::control {

QString execProgramBeside(const QStringList& arguments) {
    // Beside this program, wherever it was installed: not a lookup on the PATH.
    const QString path = QCoreApplication::applicationDirPath() + u'/' +
                         QString::fromLatin1(identity::applicationName);
    const QByteArray program = QFile::encodeName(path);
    std::vector<QByteArray> words{program};
    // Argument 0 is skipped because the program's own path already stands first.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        words.push_back(arguments[i].toLocal8Bit());
    }
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (QByteArray& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // execv throws away buffered stdio text, so it is written out first.
    std::fflush(nullptr);
    ::execv(program.constData(), argv.data());
    return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

int handOverToProgram(const CommandContext& /*context*/, const QStringList& arguments,
                      CommandOutput& output) {
    execProgramBeside(arguments);
    output.err += texts::notRunning() + u'\n';
    return code(ExitStatus::notRunning);
}

int startProgramBeside(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QString problem = execProgramBeside(QCoreApplication::arguments());
    std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
    return code(ExitStatus::failed);
}

} // namespace kelvane::control
