/*
 * Turns the words of a command line into one request, sends it to the running instance over its
 * socket, and maps the reply to printed text and an exit status. Options are handled first, then
 * the command is parsed, and only a valid request reaches the socket. Listing snapshots can fall
 * back to a folder reader supplied by the caller when no instance can be reached. Text for both
 * streams gathers in a CommandOutput and is written out once the command has finished, so the core
 * can run without touching stdout or stderr.
 */
#include "control/command_line.hpp"

#include "control/control_client.hpp"
#include "control/control_location.hpp"
#include "control/snapshot_name.hpp"
#include "launch/app_identity.hpp"
#include "platform/layout_folder.hpp"
#include "texts/command_texts.hpp"
#include "texts/translation.hpp"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <optional>

namespace kelvane::control {
namespace {

PlatformKind platformKind() {
#ifdef __APPLE__
    return PlatformKind::macOS;
#else
    return PlatformKind::x11;
#endif
}

void printLine(QString& stream, const QString& text) {
    stream += text;
    stream += u'\n';
}

void write(std::FILE* stream, const QString& text) {
    // Converted to the locale's encoding, and written by byte count since that can differ from the
    // character count.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// There is no default case, so a compiler that checks enum switches can point out an outcome added
// later. A plain failure leaves the switch and shares the final return.
ExitStatus exitStatusOf(Outcome outcome) {
    switch (outcome) {
    case Outcome::ok:
        return ExitStatus::ok;
    case Outcome::badRequest:
        return ExitStatus::usage;
    case Outcome::noAccess:
        return ExitStatus::noAccess;
    case Outcome::nothingToSave:
        return ExitStatus::nothingToSave;
    case Outcome::noSuchSnapshot:
        return ExitStatus::noSuchSnapshot;
    case Outcome::busy:
        return ExitStatus::busy;
    case Outcome::noLayout:
        return ExitStatus::noLayout;
    case Outcome::failed:
        break;
    }
    return ExitStatus::failed;
}

// Qt's own words, found in Qt's translation. The context is not a literal so that the
// program's translation sources do not take these texts in as the program's own.
QString qtText(const char* source) {
    static constexpr char context[] = "QCommandLineParser";
    return QCoreApplication::translate(context, source);
}

// An unknown option as the user typed it: Qt reports its name without the dashes.
QString asTyped(const QString& option) {
    // A name of one character gets a single dash, a longer one two: x becomes -x, and colour
    // becomes --colour.
    return (option.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + option;
}

// Qt's help, with the usage line naming the command the user types rather than the path the
// program was started from, and the command and its name in place of a list of arguments.
QString helpText(const QCommandLineParser& parser, const QString& program) {
    const QString text = parser.helpText();
    const QString usage = qtText("Usage: %1")
                              .arg(program + u' ' + qtText("[options]") + u' ' +
                                   texts::commandPlaceholder() + QStringLiteral(" [NAME]"));
    const qsizetype firstLineEnd = text.indexOf(u'\n');
    // Only the first line of Qt's text is replaced. The rest is taken from its line break onwards,
    // so the new usage line needs no break of its own unless Qt's text has none.
    return usage + (firstLineEnd < 0 ? QStringLiteral("\n") : text.mid(firstLineEnd));
}

struct Parsed {
    std::optional<Request> request;
    QString problem; // a usage error when there is no request
};

// Yields either a request or a problem to print, never both. The words exclude the program name
// and the options, so the command itself is the first word.
Parsed parseCommand(const QStringList& words) {
    const QString usageSnapshot =
        QStringLiteral("snapshot save|restore|delete NAME | snapshot list");
    if (words.isEmpty()) {
        return {std::nullopt,
                texts::wrongArguments(QStringLiteral("save|restore|status|snapshot"))};
    }
    const QString& first = words.front();
    // For commands that take no arguments: "save" alone passes, while "save work" is a usage error
    // rather than a save that ignores the extra word.
    const auto simple = [&](Command command) -> Parsed {
        if (words.size() != 1) {
            return {std::nullopt, texts::wrongArguments(first)};
        }
        return {Request{command, {}}, {}};
    };
    if (first == u"save") {
        return simple(Command::save);
    }
    if (first == u"restore") {
        return simple(Command::restore);
    }
    if (first == u"status") {
        return simple(Command::status);
    }
    if (first != u"snapshot") {
        return {std::nullopt, texts::unknownCommand(first)};
    }
    // With "snapshot" alone, value gives an empty string instead of reading past the end; it
    // matches no action and ends in the usage error below.
    const QString action = words.value(1);
    if (action == u"list") {
        if (words.size() != 2) {
            return {std::nullopt, texts::wrongArguments(usageSnapshot)};
        }
        return {Request{Command::snapshotList, {}}, {}};
    }
    std::optional<Command> command;
    if (action == u"save") {
        command = Command::snapshotSave;
    } else if (action == u"restore") {
        command = Command::snapshotRestore;
    } else if (action == u"delete") {
        command = Command::snapshotDelete;
    }
    // The name must be a single word, so "snapshot save my desk" has four words and is refused,
    // while a quoted "my desk" passes. This check also makes reading words[2] below valid.
    if (!command || words.size() != 3) {
        return {std::nullopt, texts::wrongArguments(usageSnapshot)};
    }
    QString problem;
    const std::optional<QString> name = normalizedSnapshotName(words[2], &problem);
    if (!name) {
        return {std::nullopt, problem};
    }
    // The normalized name goes into the request, not the text as typed.
    return {Request{*command, *name}, {}};
}

int printReply(const Request& request, const Reply& reply, PlatformKind platform,
               CommandOutput& output) {
    // Failure messages go to the error stream, which keeps the regular output clean for scripts
    // that read it.
    if (reply.outcome != Outcome::ok) {
        printLine(output.err, reply.message);
        return code(exitStatusOf(reply.outcome));
    }
    switch (request.command) {
    case Command::status:
        printLine(output.out, reply.message.isEmpty() ? texts::noStatusYet() : reply.message);
        // A reply that carries no trust value is reported as having no access.
        printLine(output.out, texts::accessLine(platform, reply.trusted.value_or(false)));
        break;
    case Command::snapshotList:
        for (const QString& name : reply.names) {
            printLine(output.out, name);
        }
        break;
    // The remaining commands print a line only if the instance sent one, so success can be silent.
    default:
        if (!reply.message.isEmpty()) {
            printLine(output.out, reply.message);
        }
    }
    return code(ExitStatus::ok);
}

} // namespace

int runCommand(const QStringList& arguments, const CommandContext& context, CommandOutput& output) {
    QCommandLineParser parser;
    parser.setApplicationDescription(texts::commandLineDescription());
    // Qt's own help option would add --help-all, which only lists Qt's options; and not every
    // language of Qt's has its description.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  texts::helpOption());
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // Qt's parse only reports errors, where process would print and end the program itself; here
    // the caller keeps control of output and exit status.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        printLine(output.err, unknown.isEmpty() ? parser.errorText()
                                                : texts::unknownOption(asTyped(unknown.front())));
        return code(ExitStatus::usage);
    }
    // Help and version are settled before the command is parsed, so they work with no command or
    // an unknown one, and help wins if both are given.
    if (parser.isSet(help)) {
        output.out += helpText(parser, context.program);
        return code(ExitStatus::ok);
    }
    if (parser.isSet(version)) {
        printLine(output.out, context.program + u' ' + QStringLiteral(KELVANE_VERSION));
        return code(ExitStatus::ok);
    }
    const Parsed parsed = parseCommand(parser.positionalArguments());
    if (!parsed.request) {
        printLine(output.err, parsed.problem);
        return code(ExitStatus::usage);
    }
    const Request& request = *parsed.request;

    // Without a running instance the folder still answers what snapshots there are.
    const auto fromFolder = [&] {
        // Without a folder reader, the listing ends like the other commands when no instance runs.
        if (context.fromFolder == nullptr) {
            printLine(output.err, texts::notRunning());
            return code(ExitStatus::notRunning);
        }
        return context.fromFolder(context, arguments, output);
    };
    // With no usable socket location nothing can be sent. Listing can still be answered from the
    // folder; the other commands need the instance and fail with the reason.
    if (!context.location.usable()) {
        if (request.command == Command::snapshotList) {
            return fromFolder();
        }
        printLine(output.err, texts::channelOff(context.location.problem));
        return code(ExitStatus::failed);
    }
    const Delivery delivery =
        sendRequest(context.location.socketPath, request, context.replyTimeout);
    switch (delivery.result) {
    case Delivery::Result::answered:
        // The reply is present only for an answered delivery, so it must not be dereferenced in
        // the other cases.
        return printReply(request, *delivery.reply, context.platform, output);
    case Delivery::Result::notRunning:
        if (request.command == Command::snapshotList) {
            return fromFolder();
        }
        printLine(output.err, texts::notRunning());
        return code(ExitStatus::notRunning);
    // The connection was made, but no complete reply came in time. The instance may have carried
    // the command out all the same, so this is reported as a failure and not as "not running", and
    // a listing does not fall back to the folder.
    case Delivery::Result::noReply:
        break;
    }
    printLine(output.err, texts::noReply());
    return code(ExitStatus::failed);
}

int runCommandLine(int argc, char** argv, const char* program, FolderAnswer fromFolder) {
    // Must exist before the arguments are read and translations are installed, and it has to
    // outlive the run.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(identity::applicationName));
    QCoreApplication::setOrganizationName(QString::fromLatin1(identity::applicationName));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELVANE_VERSION));
    // The command line speaks the user's language like the windows do.
    installTranslations(QLocale());
    CommandOutput output;
    const int status = runCommand(QCoreApplication::arguments(),
                                  CommandContext{controlLocation(), snapshotFolder(),
                                                 platformKind(), std::chrono::seconds(15),
                                                 fromFolder, QString::fromLatin1(program)},
                                  output);
    write(stdout, output.out);
    write(stderr, output.err);
    return status;
}

} // namespace kelvane::control
