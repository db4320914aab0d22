// The instance's end of the control channel: a local socket that only this user's processes may
// use. Each connection carries one request line; a line that is too long, incomplete after the
// read timeout, or not a valid request gets an error reply and changes nothing. The channel
// outlives whatever clients do: the open connections are capped (the oldest waiting one is
// closed for a new one), a full descriptor table costs the connection that found it full and not
// the socket, and a socket that fails is opened again.
#pragma once

#include "control/control_handler.hpp"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <list>

class QLocalSocket;
class QSocketNotifier;

namespace kelvane::control {

class ControlServer : public QObject {
public:
    // Far more than the command line ever opens at once, far fewer than the descriptors a
    // process has.
    static constexpr int defaultMaxConnections = 64;

    explicit ControlServer(ControlHandler& handler, QObject* parent = nullptr);
    ~ControlServer() override;

    // Replaces whatever socket file is at `path` (the caller holds the instance lock, so it can
    // only be one left by an instance that was killed) and listens there.
    bool listen(const QString& path);
    QString errorString() const { return error_; }
    bool isListening() const { return listener_ >= 0; }

    // How long a client may take to send its request.
    void setReadTimeout(std::chrono::milliseconds timeout) { readTimeout_ = timeout; }
    void setMaxConnections(int count) { maxConnections_ = count; }
    int openConnections() const { return static_cast<int>(open_.size()); }

private:
    bool openListener();
    void closeListener();
    // Tries to listen at the same path again after a while, until it works.
    void listenAgainLater();
    void accept();
    // Room for one more descriptor: the oldest waiting connection is closed, or else the
    // oldest of all. False when there was nothing to close.
    bool closeOldest();
    void take(int descriptor);
    void read(QLocalSocket* socket);
    void answer(QLocalSocket* socket, const Reply& reply);

    ControlHandler& handler_;
    QString path_;
    QString error_;
    int listener_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    // Kept open so that a connection can still be taken, and closed, when the table is full.
    int reserve_ = -1;
    std::list<QPointer<QLocalSocket>> open_; // oldest first
    int maxConnections_ = defaultMaxConnections;
    std::chrono::milliseconds readTimeout_{2000};
};

} // namespace kelvane::control
