#include "model/mailbox.hpp"

#include <QMetaObject>

#include <utility>

namespace kelvane {

void Mailbox::post(std::function<void()> call) {
    // One wake-up per call: other events on the thread (its timers) still run between calls.
    // Posted under the lock, so no earlier wake-up can run this call (which may end the
    // mailbox's thread and with it the mailbox) before this one has finished with the mailbox.
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
    QMetaObject::invokeMethod(this, "deliverOne", Qt::QueuedConnection);
}

void Mailbox::deliverOne() {
    std::function<void()> call;
    {
        std::lock_guard lock(mutex_);
        if (calls_.empty()) {
            return;
        }
        call = std::move(calls_.front());
        calls_.pop_front();
    }
    call();
}

} // namespace kelvane
