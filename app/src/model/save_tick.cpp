#include "model/save_tick.hpp"

#include "model/engine_work_item.hpp"

#include <algorithm>
#include <cmath>

namespace kelvane {

SaveTick::SaveTick(std::shared_ptr<Engine> engine, Clock clock, QObject* parent)
    : QObject(parent), engine_(std::move(engine)), clock_(std::move(clock)), timer_(this),
      deadline_(this) {
    // Precise and single: the one wake-up that decides how soon windows come back.
    deadline_.setTimerType(Qt::PreciseTimer);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &SaveTick::fireAtDeadline);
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
        // Displays that change without an event (a monitor set by hand, some docks) are noticed
        // within one firing, not two; the save cycle keeps its pace.
        engine_->checkDisplays(clock_());
        followDeadline();
        return;
    }
    ++engineTickCount_;
    engine_->tick(clock_());
    followDeadline();
}

void SaveTick::fireAtDeadline() {
    engine_->tick(clock_());
    followDeadline();
}

void SaveTick::followDeadline() {
    const std::optional<TimePoint> deadline = engine_->nextDeadline();
    if (!deadline) {
        deadline_.stop();
        return;
    }
    // Bounded so that no clock jump can overflow the timer's milliseconds.
    const double wait = std::clamp(*deadline - clock_(), 0.0, 3600.0);
    deadline_.start(static_cast<int>(std::ceil(wait * 1000.0)) + deadlineMarginMilliseconds);
}

} // namespace kelvane
