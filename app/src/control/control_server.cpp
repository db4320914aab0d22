#include "control/control_server.hpp"

#include "control/peer_user.hpp"
#include "texts/command_texts.hpp"

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kelvane::control {
namespace {

// Set on a socket once its request line is taken, so later bytes are not read as another one.
constexpr const char* answeringProperty = "kelvaneAnswering";
// A full descriptor table is waited out this long before accepting again, so the listener that
// stays readable does not spin.
constexpr auto fullTablePause = std::chrono::milliseconds(200);
constexpr auto listenAgainAfter = std::chrono::seconds(1);

int openReserve() {
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

int acceptOne(int listener) {
#ifdef __linux__
    return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
#else
    const int fd = ::accept(listener, nullptr, nullptr);
    if (fd >= 0) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    return fd;
#endif
}

} // namespace

ControlServer::ControlServer(ControlHandler& handler, QObject* parent)
    : QObject(parent), handler_(handler), reserve_(openReserve()) {}

ControlServer::~ControlServer() {
    closeListener();
    if (reserve_ >= 0) {
        ::close(reserve_);
    }
}

bool ControlServer::listen(const QString& path) {
    closeListener();
    path_ = path;
    return openListener();
}

bool ControlServer::openListener() {
    const QByteArray name = QFile::encodeName(path_);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
        error_ = QString::fromLocal8Bit(std::strerror(ENAMETOOLONG));
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
#ifdef __linux__
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
#else
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
#endif
    if (fd < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::unlink(name.constData());
    // The folder already keeps other users out; the socket itself is the user's alone as well.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(name.constData(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return false;
    }
    listener_ = fd;
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ControlServer::accept);
    error_.clear();
    return true;
}

void ControlServer::closeListener() {
    delete notifier_;
    notifier_ = nullptr;
    if (listener_ >= 0) {
        ::close(listener_);
        listener_ = -1;
    }
}

void ControlServer::listenAgainLater() {
    closeListener();
    QTimer::singleShot(listenAgainAfter, this, [this] {
        if (listener_ < 0 && !openListener()) {
            listenAgainLater();
        }
    });
}

void ControlServer::accept() {
    while (listener_ >= 0) {
        const int fd = acceptOne(listener_);
        if (fd >= 0) {
            take(fd);
            continue;
        }
        switch (errno) {
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
            continue;
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
#endif
            return;
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            if (closeOldest()) {
                continue;
            }
            // Nothing of ours to close: the waiting client is taken with the reserve and let
            // go, so it hears at once that there was no room, and the table is tried again
            // later.
            if (reserve_ >= 0) {
                ::close(reserve_);
                if (const int dropped = acceptOne(listener_); dropped >= 0) {
                    ::close(dropped);
                }
                reserve_ = openReserve();
            }
            notifier_->setEnabled(false);
            QTimer::singleShot(fullTablePause, this, [this] {
                if (notifier_) {
                    notifier_->setEnabled(true);
                }
            });
            return;
        default:
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            listenAgainLater();
            return;
        }
    }
}

bool ControlServer::closeOldest() {
    open_.remove_if([](const QPointer<QLocalSocket>& each) { return each.isNull(); });
    auto victim = std::find_if(open_.begin(), open_.end(), [](const QPointer<QLocalSocket>& each) {
        return !each->property(answeringProperty).toBool();
    });
    if (victim == open_.end()) {
        victim = open_.begin();
    }
    if (victim == open_.end()) {
        return false;
    }
    QLocalSocket* socket = *victim;
    open_.erase(victim);
    socket->abort();
    // Closed now, not at the next turn of the event loop: the descriptor is needed at once.
    delete socket;
    return true;
}

void ControlServer::take(int descriptor) {
    // The folder already keeps other users out; the peer's own user is checked as well.
    if (!peerIsThisUser(descriptor)) {
        ::close(descriptor);
        return;
    }
    open_.remove_if([](const QPointer<QLocalSocket>& each) { return each.isNull(); });
    while (static_cast<int>(open_.size()) >= maxConnections_ && closeOldest()) {
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(descriptor, QLocalSocket::ConnectedState,
                                     QIODevice::ReadWrite)) {
        ::close(descriptor);
        delete socket;
        return;
    }
    open_.emplace_back(socket);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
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
