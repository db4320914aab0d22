#include "control/control_server.hpp"

#include "control/peer_user.hpp"
#include "texts/command_texts.hpp"

#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QVariant>

namespace kelvane::control {
namespace {

// Set on a socket once its request line is taken, so later bytes are not read as another one.
constexpr const char* answeringProperty = "kelvaneAnswering";

} // namespace

ControlServer::ControlServer(ControlHandler& handler, QObject* parent)
    : QObject(parent), handler_(handler) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &ControlServer::accept);
}

bool ControlServer::listen(const QString& path) {
    QLocalServer::removeServer(path);
    return server_.listen(path);
}

void ControlServer::accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The folder already keeps other users out; the peer's own user is checked as well.
        if (!peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Nothing beyond one request is ever read from a client.
        socket->setReadBufferSize(maxRequestBytes);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        QPointer<QLocalSocket> guard(socket);
        QTimer::singleShot(readTimeout_, socket, [this, guard] {
            if (guard && !guard->property(answeringProperty).toBool()) {
                answer(guard, Reply{Outcome::badRequest, texts::requestIncomplete(), {}, {}});
            }
        });
        read(socket);
    }
}

void ControlServer::read(QLocalSocket* socket) {
    if (socket->property(answeringProperty).toBool()) {
        return;
    }
    const qsizetype end = [&] {
        // Look no further than a request may reach; reading stops there either way.
        const QByteArray head = socket->peek(maxRequestBytes);
        return head.indexOf('\n');
    }();
    if (end < 0) {
        if (socket->bytesAvailable() >= maxRequestBytes) {
            answer(socket, Reply{Outcome::badRequest, texts::requestTooLong(), {}, {}});
        }
        return;
    }
    const QByteArray line = socket->read(end + 1).chopped(1);
    socket->setProperty(answeringProperty, true);
    const std::variant<Request, QString> request = decodeRequest(line);
    if (const auto* problem = std::get_if<QString>(&request)) {
        answer(socket, Reply{Outcome::badRequest, *problem, {}, {}});
        return;
    }
    QPointer<QLocalSocket> guard(socket);
    handler_.handle(std::get<Request>(request), [this, guard](const Reply& reply) {
        if (guard) {
            answer(guard, reply);
        }
    });
}

void ControlServer::answer(QLocalSocket* socket, const Reply& reply) {
    socket->setProperty(answeringProperty, true);
    socket->write(encodeReply(reply));
    socket->flush();
    socket->disconnectFromServer();
}

} // namespace kelvane::control
