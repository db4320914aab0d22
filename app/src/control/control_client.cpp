#include "control/control_client.hpp"

#include <QDeadlineTimer>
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
    QByteArray received;
    const QDeadlineTimer deadline(replyTimeout);
    while (!received.contains('\n') && received.size() < maxReplyBytes) {
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            received += socket.readAll();
            break;
        }
        received += socket.read(maxReplyBytes - received.size());
    }
    const qsizetype end = received.indexOf('\n');
    if (end < 0) {
        return {Delivery::Result::noReply, std::nullopt};
    }
    std::optional<Reply> reply = decodeReply(QByteArrayView(received).first(end));
    if (!reply) {
        return {Delivery::Result::noReply, std::nullopt};
    }
    return {Delivery::Result::answered, std::move(reply)};
}

} // namespace kelvane::control
