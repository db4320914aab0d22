#include "logind_sleep_watcher.hpp"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace kelvane {

LogindSleepWatcher::LogindSleepWatcher(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    if (!bus_.isConnected()) {
        return;
    }
    // Naming the service makes Qt deliver the signal only when its sender owns that name, so
    // another client of the bus cannot fake a sleep.
    bus_.connect(QLatin1String(service), QLatin1String(path), QLatin1String(interface),
                 QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
    // A lock belongs to the logind that handed it out: one that starts later, or again, needs
    // a new one.
    logind_ = new QDBusServiceWatcher(QLatin1String(service), bus_,
                                      QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(logind_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
                inhibitor_ = QDBusUnixFileDescriptor();
                if (!owner.isEmpty() && !sleeping_) {
                    takeInhibitor();
                }
            });
    takeInhibitor();
}

void LogindSleepWatcher::takeInhibitor() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QLatin1String(service), QLatin1String(path),
                                       QLatin1String(interface), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Kelvane")
         << QStringLiteral("Saving window positions before sleep") << QStringLiteral("delay");
    // Asynchronous: the main thread never waits for logind.
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* watcher) {
                const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
                watcher->deleteLater();
                // A lock that arrives while asleep would hold up nothing; the wake takes one.
                if (reply.isValid() && !sleeping_) {
                    inhibitor_ = reply.value();
                }
            });
}

void LogindSleepWatcher::prepareForSleep(bool start) {
    if (start) {
        sleeping_ = true;
        emit willSleep();
        // Closing our copy of the descriptor releases the lock.
        inhibitor_ = QDBusUnixFileDescriptor();
        return;
    }
    sleeping_ = false;
    takeInhibitor();
    emit didWake();
}

} // namespace kelvane
