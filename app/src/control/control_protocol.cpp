/*
 * Turns requests and replies into newline-ended compact JSON and back, with one table per enum
 * serving both directions. A request is a single object, checked for size, form, version, command,
 * key count and name in that order, and the first failure becomes the refusal text. A reply is a
 * head object, followed by one line per name when the head announces a count. ReplyReader
 * assembles those lines from pieces of any size, and decodeReply runs on the same reader, so both
 * accept the same replies.
 */
#include "control/control_protocol.hpp"

#include "control/snapshot_name.hpp"
#include "texts/command_texts.hpp"

#include "kelvane/utf8.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <utility>

namespace kelvane::control {
namespace {

constexpr std::array<std::pair<Command, const char*>, 8> commandNames{{
    {Command::show, "show"},
    {Command::save, "save"},
    {Command::restore, "restore"},
    {Command::status, "status"},
    {Command::snapshotSave, "snapshot-save"},
    {Command::snapshotRestore, "snapshot-restore"},
    {Command::snapshotList, "snapshot-list"},
    {Command::snapshotDelete, "snapshot-delete"},
}};

constexpr std::array<std::pair<Outcome, const char*>, 8> outcomeNames{{
    {Outcome::ok, "ok"},
    {Outcome::badRequest, "badRequest"},
    {Outcome::noAccess, "noAccess"},
    {Outcome::nothingToSave, "nothingToSave"},
    {Outcome::noSuchSnapshot, "noSuchSnapshot"},
    {Outcome::busy, "busy"},
    {Outcome::noLayout, "noLayout"},
    {Outcome::failed, "failed"},
}};

template <typename Enum, std::size_t N>
QString nameOf(const std::array<std::pair<Enum, const char*>, N>& names, Enum value) {
    for (const auto& [each, name] : names) {
        if (each == value) {
            return QString::fromLatin1(name);
        }
    }
    // A value missing from its table is sent as an empty string, which matches no entry on the
    // other side and is refused there.
    return {};
}

template <typename Enum, std::size_t N>
std::optional<Enum> valueOf(const std::array<std::pair<Enum, const char*>, N>& names,
                            const QString& text) {
    for (const auto& [each, name] : names) {
        if (text == QLatin1String(name)) {
            return each;
        }
    }
    return std::nullopt;
}

// Qt's JSON reader drops a raw U+FEFF at the start of a string, as if it were a byte order mark;
// written as an escape it reads back. Raw, it can only be inside a string of Qt's output.
constexpr std::string_view rawByteOrderMark = "\xEF\xBB\xBF";

QByteArray compact(const QJsonDocument& document) {
    return document.toJson(QJsonDocument::Compact)
        .replace(QByteArrayView(rawByteOrderMark.data(), 3), "\\ufeff");
}

// What another writer sends raw could be read as something else; ours never does.
bool holdsRawByteOrderMark(QByteArrayView text) {
    return text.contains(QByteArrayView(rawByteOrderMark.data(), 3));
}

std::optional<QJsonObject> objectOf(QByteArrayView line, qsizetype limit) {
    // The limit counts the newline, which is already gone here: with a limit of 1024, a line of
    // 1023 bytes passes and one of 1024 does not.
    if (line.size() >= limit || line.contains('\n') || holdsRawByteOrderMark(line) ||
        // Strict UTF-8 first: the JSON reader would otherwise replace bad bytes and go on.
        !isWellFormedUTF8(std::string_view(line.data(), static_cast<std::size_t>(line.size())))) {
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    return document.object();
}

bool isVersion(const QJsonValue& value) {
    // JSON numbers are read as doubles, so 1 and 1.0 both pass, while the string "1" does not.
    return value.isDouble() && value.toDouble() == protocolVersion;
}

QByteArray line(const QJsonObject& object) {
    return compact(QJsonDocument(object)) + '\n';
}

} // namespace

bool takesName(Command command) {
    return command == Command::snapshotSave || command == Command::snapshotRestore ||
           command == Command::snapshotDelete;
}

QByteArray encodeRequest(const Request& request) {
    QJsonObject object{{QStringLiteral("version"), protocolVersion},
                       {QStringLiteral("command"), nameOf(commandNames, request.command)}};
    if (takesName(request.command)) {
        object.insert(QStringLiteral("name"), request.name);
    }
    return line(object);
}

std::variant<Request, QString> decodeRequest(QByteArrayView text) {
    // objectOf applies the same limit but gives no reason; testing it here first lets the sender
    // hear that the request is too long rather than malformed.
    if (text.size() >= maxRequestBytes) {
        return texts::requestTooLong();
    }
    const std::optional<QJsonObject> object = objectOf(text, maxRequestBytes);
    if (!object) {
        return texts::requestMalformed();
    }
    if (!isVersion(object->value(QStringLiteral("version")))) {
        return texts::requestWrongVersion(protocolVersion);
    }
    const QJsonValue commandValue = object->value(QStringLiteral("command"));
    const std::optional<Command> command =
        commandValue.isString() ? valueOf(commandNames, commandValue.toString()) : std::nullopt;
    if (!command) {
        return texts::requestUnknownCommand();
    }
    Request request;
    request.command = *command;
    // Version and command are known to be present by now, so an exact count rules out unknown
    // keys. With three keys, the third must prove to be the name below.
    const qsizetype expectedKeys = takesName(*command) ? 3 : 2;
    if (object->size() != expectedKeys) {
        return texts::requestMalformed();
    }
    if (takesName(*command)) {
        const QJsonValue nameValue = object->value(QStringLiteral("name"));
        if (!nameValue.isString()) {
            return texts::requestMalformed();
        }
        QString problem;
        const std::optional<QString> name = normalizedSnapshotName(nameValue.toString(), &problem);
        if (!name) {
            return problem;
        }
        request.name = *name;
    }
    return request;
}

QByteArray encodeReply(const Reply& reply) {
    QJsonObject object{{QStringLiteral("version"), protocolVersion},
                       {QStringLiteral("outcome"), nameOf(outcomeNames, reply.outcome)},
                       {QStringLiteral("message"), reply.message}};
    if (reply.trusted) {
        object.insert(QStringLiteral("trusted"), *reply.trusted);
    }
    // An empty list is sent without a count, because the reader refuses a count below 1. Two names
    // give "names":2 in the head and then two lines.
    if (!reply.names.isEmpty()) {
        object.insert(QStringLiteral("names"), static_cast<qint64>(reply.names.size()));
    }
    QByteArray bytes = line(object);
    for (const QString& name : reply.names) {
        bytes += compact(QJsonDocument(QJsonArray{name})) + '\n';
    }
    return bytes;
}

std::optional<Reply> decodeReply(QByteArrayView text) {
    ReplyReader reader;
    reader.add(text);
    // Supplies only a missing last newline. Text that ends in a newline and still leaves the
    // reader waiting lacks announced names, so it stays incomplete and is refused.
    if (reader.state() == ReplyReader::State::reading && !text.endsWith('\n')) {
        reader.add("\n");
    }
    if (reader.state() != ReplyReader::State::done) {
        return std::nullopt;
    }
    return reader.reply();
}

ReplyReader::State ReplyReader::add(QByteArrayView bytes) {
    while (!bytes.isEmpty() && state_ != State::bad) {
        // Reached only with bytes left over, so anything after the last line spoils the reply,
        // even within the same piece. An empty piece leaves a finished reply as it is.
        if (state_ == State::done) {
            return state_ = State::bad;
        }
        const qsizetype end = bytes.indexOf('\n');
        const qsizetype limit = headRead_ ? maxNameLineBytes : maxReplyBytes;
        const qsizetype taken = end < 0 ? bytes.size() : end;
        // Checked before appending, so the pending bytes stay below the limit however the reply is
        // cut up. For a name line with 1000 bytes pending, 23 more are taken and 24 are refused.
        if (pending_.size() + taken >= limit) {
            return state_ = State::bad;
        }
        pending_ += bytes.first(taken);
        if (end < 0) {
            break;
        }
        bytes = bytes.sliced(end + 1);
        // Empties the buffer for the next line, while the local copy keeps the bytes alive for the
        // view that takeLine receives.
        const QByteArray whole = std::exchange(pending_, {});
        state_ = takeLine(whole);
    }
    return state_;
}

// Called by add for each complete line while the state is still reading. The first line is the
// head; a later one can only come after the head set a count of at least 1, so the countdown
// starts above zero.
ReplyReader::State ReplyReader::takeLine(QByteArrayView text) {
    if (headRead_) {
        // A name is a one-element array: a bare JSON string is no document to Qt's reader.
        const std::optional<QJsonDocument> document = [&]() -> std::optional<QJsonDocument> {
            if (holdsRawByteOrderMark(text) ||
                !isWellFormedUTF8(
                    std::string_view(text.data(), static_cast<std::size_t>(text.size())))) {
                return std::nullopt;
            }
            QJsonParseError error{};
            QJsonDocument parsed = QJsonDocument::fromJson(text.toByteArray(), &error);
            return error.error == QJsonParseError::NoError ? std::optional(parsed) : std::nullopt;
        }();
        if (!document || !document->isArray() || document->array().size() != 1 ||
            !document->array().first().isString()) {
            return State::bad;
        }
        // Only what could be a snapshot's name is printed: nothing that could steer a terminal.
        const QString name = document->array().first().toString();
        // The name must already be in normalised form. A name the check rejects gives an empty
        // optional, which also differs from the text, so one comparison covers both cases.
        if (normalizedSnapshotName(name) != name) {
            return State::bad;
        }
        reply_.names.push_back(name);
        return --namesToCome_ == 0 ? State::done : State::reading;
    }
    headRead_ = true;
    const std::optional<QJsonObject> object = objectOf(text, maxReplyBytes);
    if (!object || !isVersion(object->value(QStringLiteral("version")))) {
        return State::bad;
    }
    const QJsonValue outcomeValue = object->value(QStringLiteral("outcome"));
    const std::optional<Outcome> outcome =
        outcomeValue.isString() ? valueOf(outcomeNames, outcomeValue.toString()) : std::nullopt;
    const QJsonValue message = object->value(QStringLiteral("message"));
    if (!outcome || !message.isString()) {
        return State::bad;
    }
    reply_.outcome = *outcome;
    reply_.message = message.toString();
    const QJsonValue trusted = object->value(QStringLiteral("trusted"));
    // A value of another type is ignored rather than refused, which leaves the field absent.
    if (trusted.isBool()) {
        reply_.trusted = trusted.toBool();
    }
    const QJsonValue names = object->value(QStringLiteral("names"));
    // Without the key the head is the whole reply. A null or a string is not undefined, so it goes
    // on to the count check and is refused.
    if (names.isUndefined()) {
        return State::done;
    }
    // A value that is not a number becomes -1 and fails the range test. The range is tested before
    // the cast because converting an out-of-range double to an integer is undefined; 2.5 is in
    // range but casts to 2, so it differs and is refused.
    const double count = names.toDouble(-1);
    // Whole and positive, and small enough to count down exactly.
    if (!names.isDouble() || count < 1 || count > 9007199254740992.0 ||
        count != static_cast<double>(static_cast<qint64>(count))) {
        return State::bad;
    }
    namesToCome_ = static_cast<qint64>(count);
    return State::reading;
}

} // namespace kelvane::control
