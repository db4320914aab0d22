#include "model/engine_queue.hpp"

#include "model/engine_thread_quality.hpp"
#include "model/engine_work_item.hpp"

#include <QMetaObject>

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
    QMetaObject::invokeMethod(
        context_, [work = std::move(work)] { runEngineWorkItem(work); }, Qt::QueuedConnection);
}

void EngineQueue::sync(std::function<void()> work) {
    if (isCurrent()) {
        // Already inside a work item, and its scope.
        work();
        return;
    }
    QMetaObject::invokeMethod(
        context_, [&work] { runEngineWorkItem(work); }, Qt::BlockingQueuedConnection);
}

} // namespace kelvane
