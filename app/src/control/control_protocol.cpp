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

std::optional<QJsonObject> objectOf(QByteArrayView line, qsizetype limit) {
    if (line.size() >= limit || line.contains('\n') ||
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
    return value.isDouble() && value.toDouble() == protocolVersion;
}

QByteArray line(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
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
    if (!reply.names.isEmpty()) {
        object.insert(QStringLiteral("names"), QJsonArray::fromStringList(reply.names));
    }
    return line(object);
}

std::optional<Reply> decodeReply(QByteArrayView text) {
    const std::optional<QJsonObject> object = objectOf(text, maxReplyBytes);
    if (!object || !isVersion(object->value(QStringLiteral("version")))) {
        return std::nullopt;
    }
    const QJsonValue outcomeValue = object->value(QStringLiteral("outcome"));
    const std::optional<Outcome> outcome =
        outcomeValue.isString() ? valueOf(outcomeNames, outcomeValue.toString()) : std::nullopt;
    const QJsonValue message = object->value(QStringLiteral("message"));
    if (!outcome || !message.isString()) {
        return std::nullopt;
    }
    Reply reply;
    reply.outcome = *outcome;
    reply.message = message.toString();
    const QJsonValue trusted = object->value(QStringLiteral("trusted"));
    if (trusted.isBool()) {
        reply.trusted = trusted.toBool();
    }
    for (const auto& name : object->value(QStringLiteral("names")).toArray()) {
        if (!name.isString()) {
            return std::nullopt;
        }
        reply.names.push_back(name.toString());
    }
    return reply;
}

} // namespace kelvane::control
