#include "control/control_client.hpp"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// A plain Unix socket rather than QLocalSocket: Qt Network would bring a dozen libraries
// (Kerberos, the proxy resolver) into every command for a connect, a write and a few reads. The
// instance's QLocalServer listens on a socket at exactly this path.
namespace kelvane::control {
namespace {

using Clock = std::chrono::steady_clock;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

int millisecondsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

// Waits for `events` on the socket until the deadline; false on a time-out or an error.
bool await(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, millisecondsUntil(deadline));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

int openSocket() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) {
        return -1;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
#ifdef SO_NOSIGPIPE
    // macOS has no MSG_NOSIGNAL: a closed peer must not end the command with SIGPIPE.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
#endif
    return fd;
}

// Connected within the deadline. A full backlog (EAGAIN) is tried again, as QLocalSocket does.
bool connectTo(int fd, const QString& socketPath, Clock::time_point deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const auto* generic = reinterpret_cast<const sockaddr*>(&address);
    for (;;) {
        if (::connect(fd, generic, sizeof address) == 0) {
            return true;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EINPROGRESS) {
            int error = 0;
            socklen_t length = sizeof error;
            return await(fd, POLLOUT, deadline) &&
                   ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        if (errno != EAGAIN || millisecondsUntil(deadline) == 0) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool writeAll(int fd, const QByteArray& bytes, Clock::time_point deadline) {
#ifdef MSG_NOSIGNAL
    constexpr int flags = MSG_NOSIGNAL;
#else
    constexpr int flags = 0;
#endif
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent,
                                 static_cast<std::size_t>(bytes.size() - sent), flags);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!await(fd, POLLOUT, deadline)) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

Delivery sendRequest(const QString& socketPath, const Request& request,
                     std::chrono::milliseconds replyTimeout) {
    const Descriptor socket(openSocket());
    if (socket.get() < 0 ||
        !connectTo(socket.get(), socketPath, Clock::now() + std::chrono::seconds(1))) {
        return {Delivery::Result::notRunning, std::nullopt};
    }
    if (!writeAll(socket.get(), encodeRequest(request), Clock::now() + std::chrono::seconds(1))) {
        return {Delivery::Result::noReply, std::nullopt};
    }
    ReplyReader reader;
    QByteArray buffer(maxReplyBytes, Qt::Uninitialized);
    // Each wait is bounded: for the first line, and then for each next piece of a long list.
    while (reader.state() == ReplyReader::State::reading) {
        if (!await(socket.get(), POLLIN, Clock::now() + replyTimeout)) {
            break;
        }
        const ssize_t n =
            ::recv(socket.get(), buffer.data(), static_cast<std::size_t>(buffer.size()), 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            continue;
        }
        if (n <= 0) {
            break; // the instance closed the connection, or it failed
        }
        reader.add(QByteArrayView(buffer.constData(), n));
    }
    if (reader.state() != ReplyReader::State::done) {
        return {Delivery::Result::noReply, std::nullopt};
    }
    return {Delivery::Result::answered, reader.reply()};
}

} // namespace kelvane::control
