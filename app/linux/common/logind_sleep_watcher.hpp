// Sleep and wake on Linux: logind's PrepareForSleep signal on the system bus, with a delay
// inhibitor lock held while awake so that the last save finishes before the machine sleeps.
// The lock is taken at start (or as soon as logind's name appears on the bus, when it comes
// later or is restarted), released once the will-sleep handlers have returned, and taken again
// on wake. Only signals from the bus name's real owner count.
#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDBusUnixFileDescriptor>
#include <QObject>

namespace kelvane {

class LogindSleepWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr const char* service = "org.freedesktop.login1";
    static constexpr const char* path = "/org/freedesktop/login1";
    static constexpr const char* interface = "org.freedesktop.login1.Manager";

    explicit LogindSleepWatcher(QDBusConnection bus, QObject* parent = nullptr);

    bool holdsInhibitor() const { return inhibitor_.isValid(); }

signals:
    // Handlers run before emit returns; the lock is released after.
    void willSleep();
    void didWake();

private slots:
    void prepareForSleep(bool start);

private:
    void takeInhibitor();

    QDBusConnection bus_;
    QDBusServiceWatcher* logind_ = nullptr;
    QDBusUnixFileDescriptor inhibitor_;
    bool sleeping_ = false;
};

} // namespace kelvane
