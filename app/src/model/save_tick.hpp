// The engine's tick timer. It lives on the engine queue's thread, fires first 1.0 s after it
// starts and then every 0.5 s, and ticks the engine on every firing while the engine is busy
// (settling or verifying) and on every second firing otherwise; the firings between only read
// the displays, so that a change no event announced is noticed. While the engine is busy it
// also ticks once more right at the engine's next deadline, so that a settled configuration is
// restored when it settles rather than up to half a second later.
#pragma once

#include "kelvane/engine.hpp"
#include "model/clock.hpp"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>

namespace kelvane {

class SaveTick : public QObject {
public:
    static constexpr int firstDelayMilliseconds = 1000;
    static constexpr int intervalMilliseconds = 500;

    SaveTick(std::shared_ptr<Engine> engine, Clock clock, QObject* parent = nullptr);

    // Starts the timer; call on the thread the object lives on.
    void start();

    // One firing: counts it and ticks the engine when the parity rule says so, or else has the
    // engine check the displays.
    void fire();

    // Sets the deadline timer to the engine's next deadline, or stops it when there is none.
    // Call after anything that may have changed it (a display change); every tick calls it.
    void followDeadline();
    // The deadline timer's firing: one tick outside the count.
    void fireAtDeadline();

    std::int64_t tickCount() const { return tickCount_; }
    // The firings that ticked the engine.
    std::int64_t engineTickCount() const { return engineTickCount_; }
    const QTimer& timer() const { return timer_; }
    const QTimer& deadlineTimer() const { return deadline_; }

    // The deadline timer fires this much after the deadline, so that a clock read a moment
    // early never finds the deadline still ahead.
    static constexpr int deadlineMarginMilliseconds = 2;

private:
    std::shared_ptr<Engine> engine_;
    Clock clock_;
    QTimer timer_;
    QTimer deadline_;
    std::int64_t tickCount_ = 0;
    std::int64_t engineTickCount_ = 0;
};

} // namespace kelvane
