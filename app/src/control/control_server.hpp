// The instance's end of the control channel: a local socket that only this user's processes may
// use. Each connection carries one request line; a line that is too long, incomplete after the
// read timeout, or not a valid request gets an error reply and changes nothing.
#pragma once

#include "control/control_handler.hpp"

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <chrono>

class QLocalSocket;

namespace kelvane::control {

class ControlServer : public QObject {
public:
    explicit ControlServer(ControlHandler& handler, QObject* parent = nullptr);

    // Replaces whatever socket file is at `path` (the caller holds the instance lock, so it can
    // only be one left by an instance that was killed) and listens there.
    bool listen(const QString& path);
    QString errorString() const { return server_.errorString(); }

    // How long a client may take to send its request.
    void setReadTimeout(std::chrono::milliseconds timeout) { readTimeout_ = timeout; }

private:
    void accept();
    void read(QLocalSocket* socket);
    void answer(QLocalSocket* socket, const Reply& reply);

    ControlHandler& handler_;
    QLocalServer server_;
    std::chrono::milliseconds readTimeout_{2000};
};

} // namespace kelvane::control
