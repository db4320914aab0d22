#include "model/save_tick.hpp"

#include "model/engine_work_item.hpp"

namespace kelvane {

SaveTick::SaveTick(std::shared_ptr<Engine> engine, Clock clock, QObject* parent)
    : QObject(parent), engine_(std::move(engine)), clock_(std::move(clock)), timer_(this) {
    // A coarse timer lets the system batch this wake-up with others.
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (timer_.interval() != intervalMilliseconds) {
            timer_.setInterval(intervalMilliseconds);
        }
        // A timer's firing is a work item of the engine queue like any posted one.
        runEngineWorkItem([this] { fire(); });
    });
}

void SaveTick::start() {
    timer_.start(firstDelayMilliseconds);
}

void SaveTick::fire() {
    ++tickCount_;
    // The count runs on across busy spells, so the first idle tick may come after 0.5 s.
    if (!engine_->isBusy() && tickCount_ % 2 != 0) {
        return;
    }
    engine_->tick(clock_());
}

} // namespace kelvane
