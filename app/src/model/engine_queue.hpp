// The one serial queue on which every engine, window-system and store call runs: a dedicated
// thread with its own event loop. Work is posted to the thread's mailbox and runs in the order
// posted; the sleep path waits for its work to finish.
#pragma once

#include "model/mailbox.hpp"

#include <QObject>
#include <QString>
#include <QThread>

#include <chrono>
#include <functional>

namespace kelvane {

class EngineQueue {
public:
    // Starts the thread at once, named after `label`.
    explicit EngineQueue(const QString& label);
    // Finishes the work already posted, then stops the thread.
    ~EngineQueue();

    EngineQueue(const EngineQueue&) = delete;
    EngineQueue& operator=(const EngineQueue&) = delete;

    void async(std::function<void()> work);
    // Returns once `work` has run; called on the queue itself it runs at once.
    void sync(std::function<void()> work);
    // As sync, but waits at most `limit`: answers whether `work` has run by then. Work that has
    // not still runs later, in its place in the queue.
    bool syncFor(std::function<void()> work, std::chrono::milliseconds limit);

    bool isCurrent() const { return QThread::currentThread() == &thread_; }
    QString label() const { return thread_.objectName(); }
    // Lives on the queue's thread: the context for timers and queued calls that run there.
    QObject* context() { return context_; }

private:
    QThread thread_;
    Mailbox* context_;
};

} // namespace kelvane
