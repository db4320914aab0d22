// The system notifications, the engine's tick timer and the state poll: set up once when the
// model is built, in this order, and never torn down while the application runs.
#include "model/app_model.hpp"

#include "model/save_tick.hpp"

#include <QMetaObject>

#include <chrono>

namespace kelvane {

namespace {

constexpr int statePollMilliseconds = 2000;
// logind lets a delay lock hold up sleep for 5 seconds by default; the lock is released before
// that even when the engine is stuck, so the machine is never kept awake by Kelvane.
constexpr std::chrono::milliseconds sleepWaitLimit{4000};

} // namespace

void AppModel::subscribeToNotifications() {
    PlatformServices* services = services_.get();
    // The engine's work holds the engine, the queue and the clock, not the model.
    auto screens = [engine = engine_, queue = queue_, clock = clock_] {
        queue->async([engine, clock, context = queue->context()] {
            engine->screensChanged(clock());
            // Tick right when the new configuration would count as settled.
            for (QObject* child : context->children()) {
                if (auto* tick = dynamic_cast<SaveTick*>(child)) {
                    tick->followDeadline();
                }
            }
        });
    };
    // The system may sleep as soon as the handler returns, so the last save must be done first,
    // but within the system's limit.
    auto sleep = [engine = engine_, queue = queue_, clock = clock_] {
        queue->syncFor([engine, clock] { engine->prepareForSleep(clock()); }, sleepWaitLimit);
    };
    auto space = [engine = engine_, queue = queue_, clock = clock_] {
        queue->async([engine, clock] { engine->spaceChanged(clock()); });
    };
    // Only the menu's list of applications changes; the engine is not involved.
    auto applications = [this] {
        QMetaObject::invokeMethod(
            this, [this] { announceChange(); }, Qt::QueuedConnection);
    };

    // Direct connections: each handler runs inside the notification, on the main thread.
    observers_ = {
        connect(services, &PlatformServices::screenParametersChanged, this, screens,
                Qt::DirectConnection),
        connect(services, &PlatformServices::didWake, this, screens, Qt::DirectConnection),
        connect(services, &PlatformServices::screensDidWake, this, screens, Qt::DirectConnection),
        connect(services, &PlatformServices::willSleep, this, sleep, Qt::DirectConnection),
        connect(services, &PlatformServices::screensDidSleep, this, sleep, Qt::DirectConnection),
        connect(services, &PlatformServices::activeSpaceChanged, this, space, Qt::DirectConnection),
        connect(services, &PlatformServices::applicationLaunched, this, applications,
                Qt::DirectConnection),
        connect(services, &PlatformServices::applicationTerminated, this, applications,
                Qt::DirectConnection),
    };
}

void AppModel::startTickTimer() {
    // Created on the queue's thread so that its firings run there; the queue owns it.
    queue_->async([this, engine = engine_, clock = clock_, context = queue_->context()] {
        auto* tick = new SaveTick(engine, clock, context);
        tick->start();
        saveTick_.store(tick);
    });
}

void AppModel::startStatePoll() {
    statePoll_ = new QTimer(this);
    statePoll_->setInterval(statePollMilliseconds);
    connect(statePoll_, &QTimer::timeout, this, &AppModel::refreshState);
    statePoll_->start();
}

} // namespace kelvane
