// Feeds arbitrary bytes to both ends of the control channel: as a request line to the instance's
// reader, and as a reply to the command line's reader, whole and in two pieces. A request that
// is taken must write again and read back the same, with its name already in its normal form;
// a reply read in pieces must be the reply read whole, list only names the name rule keeps, and
// write again and read back the same.
#include "control/control_protocol.hpp"
#include "control/snapshot_name.hpp"

#include <cstdint>
#include <cstdlib>
#include <variant>

namespace {

using namespace kelvane::control;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void request(QByteArrayView bytes) {
    const std::variant<Request, QString> decoded = decodeRequest(bytes);
    const auto* taken = std::get_if<Request>(&decoded);
    if (taken == nullptr) {
        check(!std::get<QString>(decoded).isEmpty());
        return;
    }
    if (takesName(taken->command)) {
        check(normalizedSnapshotName(taken->name) == taken->name);
    }
    const QByteArray again = encodeRequest(*taken);
    check(again.endsWith('\n') && again.size() <= maxRequestBytes);
    const std::variant<Request, QString> reread = decodeRequest(QByteArrayView(again).chopped(1));
    check(std::holds_alternative<Request>(reread) && std::get<Request>(reread) == *taken);
}

void reply(QByteArrayView bytes, std::size_t cut) {
    ReplyReader whole;
    whole.add(bytes);
    ReplyReader pieces;
    const auto at = static_cast<qsizetype>(cut % static_cast<std::size_t>(bytes.size() + 1));
    pieces.add(bytes.first(at));
    pieces.add(bytes.sliced(at));
    check(whole.state() == pieces.state());
    if (whole.state() != ReplyReader::State::done) {
        return;
    }
    check(whole.reply() == pieces.reply());
    for (const QString& name : whole.reply().names) {
        check(normalizedSnapshotName(name) == name);
    }
    // A message read with raw control characters may grow past the line's bound once escaped;
    // the instance never writes one.
    const QByteArray again = encodeReply(whole.reply());
    if (again.indexOf('\n') < maxReplyBytes) {
        const std::optional<Reply> reread = decodeReply(again);
        check(reread && *reread == whole.reply());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    request(bytes);
    reply(bytes, size == 0 ? 0 : data[0]);
    return 0;
}
