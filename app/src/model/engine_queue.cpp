#include "model/engine_queue.hpp"

#include "model/engine_thread_quality.hpp"
#include "model/engine_work_item.hpp"

#include <QSemaphore>

#include <condition_variable>
#include <memory>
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
    context_->post([work = std::move(work)] { runEngineWorkItem(work); });
}

void EngineQueue::sync(std::function<void()> work) {
    if (isCurrent()) {
        // Already inside a work item, and its scope.
        work();
        return;
    }
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    context_->post([&] {
        runEngineWorkItem(work);
        std::lock_guard lock(mutex);
        done = true;
        finished.notify_one();
    });
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done; });
}

bool EngineQueue::syncFor(std::function<void()> work, std::chrono::milliseconds limit) {
    if (isCurrent()) {
        work();
        return true;
    }
    // Shared with the work, which may outlive this wait.
    auto done = std::make_shared<QSemaphore>();
    async([work = std::move(work), done] {
        work();
        done->release();
    });
    return done->tryAcquire(1, static_cast<int>(limit.count()));
}

} // namespace kelvane
