#include "model/engine_queue.hpp"

#include "model/engine_thread_quality.hpp"

#include <condition_variable>
#include <mutex>

namespace kelvane {

EngineQueue::EngineQueue(const QString& label) : context_(new Mailbox) {
    thread_.setObjectName(label);
    context_->moveToThread(&thread_);
    QObject::connect(
        &thread_, &QThread::started, context_, [] { applyEngineThreadQuality(); },
        Qt::DirectConnection);
    QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater,
                     Qt::DirectConnection);
    thread_.start();
}

EngineQueue::~EngineQueue() {
    // Queued behind the work already posted, so that work still runs; waited for like any
    // other call, so everything it ran is ordered before what follows here.
    sync([this] { thread_.quit(); });
    thread_.wait();
}

void EngineQueue::async(std::function<void()> work) {
    context_->post(std::move(work));
}

void EngineQueue::sync(std::function<void()> work) {
    if (isCurrent()) {
        work();
        return;
    }
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    context_->post([&] {
        work();
        std::lock_guard lock(mutex);
        done = true;
        finished.notify_one();
    });
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done; });
}

} // namespace kelvane
