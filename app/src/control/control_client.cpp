#include "control/control_client.hpp"

#include <QLocalSocket>

namespace kelvane::control {

Delivery sendRequest(const QString& socketPath, const Request& request,
                     std::chrono::milliseconds replyTimeout) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(1000)) {
        return {Delivery::Result::notRunning, std::nullopt};
    }
    socket.write(encodeRequest(request));
    if (!socket.waitForBytesWritten(1000)) {
        return {Delivery::Result::noReply, std::nullopt};
    }
    ReplyReader reader;
    // Each wait is bounded: for the first line, and then for each next piece of a long list.
    while (reader.state() == ReplyReader::State::reading) {
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(static_cast<int>(replyTimeout.count()))) {
            reader.add(socket.readAll());
            break;
        }
        reader.add(socket.read(maxReplyBytes));
    }
    if (reader.state() != ReplyReader::State::done) {
        return {Delivery::Result::noReply, std::nullopt};
    }
    return {Delivery::Result::answered, reader.reply()};
}

} // namespace kelvane::control
