// A private D-Bus daemon and a scripted login manager on it, for the sleep path: the manager
// hands out delay locks as pipes, so a test can tell when Kelvane has released one.
#pragma once

#include "logind_sleep_watcher.hpp"
#include "private_bus.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QObject>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::test {

// A login manager that hands out delay locks as pipes, so it can tell when a lock is released:
// its read end sees the end of the file once every copy of the write end is closed.
class ScriptedLoginManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    struct Lock {
        QString what, who, why, mode;
        int readEnd = -1;
    };
    std::vector<Lock> locks;

    ~ScriptedLoginManager() override {
        for (const Lock& lock : locks) {
            ::close(lock.readEnd);
        }
    }

    // Whether the lock's holder still has it.
    bool held(size_t index) const {
        pollfd fd{locks.at(index).readEnd, POLLIN, 0};
        return ::poll(&fd, 1, 0) == 0;
    }

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                    const QString& mode) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            return {};
        }
        locks.push_back({what, who, why, mode, ends[0]});
        QDBusUnixFileDescriptor descriptor(ends[1]); // keeps its own copy
        ::close(ends[1]);
        return descriptor;
    }
};

// The suite's private bus with Qt connections to it by name, each closed again when the bus
// goes; its address is empty when no daemon started.
class PrivateBus {
public:
    PrivateBus() {
        std::string error;
        bus_ = PrivateSessionBus::start(error);
        if (bus_) {
            address_ = QString::fromStdString(bus_->address());
        }
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    ~PrivateBus() {
        for (const QString& name : names_) {
            QDBusConnection::disconnectFromBus(name);
        }
    }

    const QString& address() const { return address_; }

    QDBusConnection connect(const QString& name) {
        names_.push_back(name);
        return QDBusConnection::connectToBus(address_, name);
    }

    // `manager` owns the logind name on a connection of its own, the one its signals go out
    // on; none when the bus refused.
    std::optional<QDBusConnection> serveLoginManager(const QString& name,
                                                     ScriptedLoginManager& manager) {
        QDBusConnection bus = connect(name);
        if (!bus.registerObject(QLatin1String(LogindSleepWatcher::path), &manager,
                                QDBusConnection::ExportAllSlots) ||
            !bus.registerService(QLatin1String(LogindSleepWatcher::service))) {
            return std::nullopt;
        }
        return bus;
    }

    // Closes the connection `name` now, as a process that ends would.
    void disconnect(const QString& name) {
        QDBusConnection::disconnectFromBus(name);
        std::erase(names_, name);
    }

private:
    std::unique_ptr<PrivateSessionBus> bus_;
    QString address_;
    std::vector<QString> names_;
};

inline void sendPrepareForSleep(QDBusConnection& bus, bool start) {
    QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(LogindSleepWatcher::path),
                                                     QLatin1String(LogindSleepWatcher::interface),
                                                     QStringLiteral("PrepareForSleep"));
    signal << start;
    bus.send(signal);
}

} // namespace kelvane::test
