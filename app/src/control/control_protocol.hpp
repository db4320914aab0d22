// The messages between the command line (or a second launch) and the running instance: one
// request and one reply per connection, lines of compact JSON. Requests are small and checked
// in full before anything happens; anything else is answered with a bad request. A reply is one
// line, followed by one line per snapshot name when it lists them, so that a list of any length
// arrives while every line stays small.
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
// A reply's first line, newline included: a sentence and a few fields.
inline constexpr qsizetype maxReplyBytes = qsizetype{64} * 1024;
// A line holding one snapshot name, newline included: as long as a request.
inline constexpr qsizetype maxNameLineBytes = maxRequestBytes;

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

// The reply's lines, each with its newline.
QByteArray encodeReply(const Reply& reply);
// Absent when the text is not a whole reply of this protocol version; the last newline may be
// missing.
std::optional<Reply> decodeReply(QByteArrayView text);

// Reads a reply as it arrives, in pieces of any size, keeping at most one line's bytes.
class ReplyReader {
public:
    enum class State { reading, done, bad };

    // Takes the next bytes; what follows a finished reply makes it bad.
    State add(QByteArrayView bytes);
    State state() const { return state_; }
    // The reply once the state is done.
    const Reply& reply() const { return reply_; }

private:
    State takeLine(QByteArrayView line);

    State state_ = State::reading;
    QByteArray pending_;
    bool headRead_ = false;
    qint64 namesToCome_ = 0;
    Reply reply_;
};

} // namespace kelvane::control
