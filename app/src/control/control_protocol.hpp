// The messages between the command line (or a second launch) and the running instance: one
// request and one reply per connection, each a single line of compact JSON. Requests are small
// and checked in full before anything happens; anything else is answered with a bad request.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace kelvane::control {

inline constexpr int protocolVersion = 1;
// A request line, newline included. The longest valid one (64 characters that each need a
// twelve-byte escape) stays well below it.
inline constexpr qsizetype maxRequestBytes = 1024;
// A reply line, newline included: room for a long list of snapshot names.
inline constexpr qsizetype maxReplyBytes = qsizetype{1024} * 1024;

enum class Command {
    show, // a second launch: the instance shows its welcome window
    save,
    restore,
    status,
    snapshotSave,
    snapshotRestore,
    snapshotList,
    snapshotDelete,
};

// Whether the command names a snapshot.
bool takesName(Command command);

struct Request {
    Command command = Command::status;
    QString name; // in normalisation form C; only for the commands that take one

    friend bool operator==(const Request&, const Request&) = default;
};

enum class Outcome {
    ok,
    badRequest,
    noAccess,
    nothingToSave,
    noSuchSnapshot,
    busy,
    noLayout,
    failed,
};

struct Reply {
    Outcome outcome = Outcome::ok;
    QString message;             // a sentence for the user; may be empty
    std::optional<bool> trusted; // status: whether Kelvane has access to the windows
    QStringList names;           // snapshot list: the names in display order

    friend bool operator==(const Reply&, const Reply&) = default;
};

// The line to send, newline included.
QByteArray encodeRequest(const Request& request);
// The request, or the reason it is refused. `line` is what came before the newline.
std::variant<Request, QString> decodeRequest(QByteArrayView line);

QByteArray encodeReply(const Reply& reply);
// Absent when the line is not a reply of this protocol version.
std::optional<Reply> decodeReply(QByteArrayView line);

} // namespace kelvane::control
