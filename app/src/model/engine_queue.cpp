#include "model/engine_queue.hpp"

#include "model/engine_thread_quality.hpp"

#include <QMetaObject>
#include <QSemaphore>

#include <memory>

namespace kelvane {

EngineQueue::EngineQueue(const QString& label) : context_(new QObject) {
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
    // Queued behind the work already posted, so that work still runs.
    QMetaObject::invokeMethod(
        context_, [this] { thread_.quit(); }, Qt::QueuedConnection);
    thread_.wait();
}

void EngineQueue::async(std::function<void()> work) {
    QMetaObject::invokeMethod(context_, std::move(work), Qt::QueuedConnection);
}

void EngineQueue::sync(std::function<void()> work) {
    if (isCurrent()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(context_, std::move(work), Qt::BlockingQueuedConnection);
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
