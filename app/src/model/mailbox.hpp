// Calls handed to the thread an object lives on, run there one by one in the order posted.
// The calls wait in a list behind a mutex and Qt's event queue carries only the wake-up, so
// the hand-off is ordered by a lock that every tool sees: ThreadSanitizer cannot see into the
// locks of Qt's own event queue.
#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

namespace kelvane {

class Mailbox : public QObject {
    Q_OBJECT

public:
    explicit Mailbox(QObject* parent = nullptr) : QObject(parent) {}

    // From any thread. A call still waiting when the mailbox goes is dropped with it.
    void post(std::function<void()> call);

private:
    Q_INVOKABLE void deliverOne();

    std::mutex mutex_;
    std::deque<std::function<void()>> calls_;
};

} // namespace kelvane
