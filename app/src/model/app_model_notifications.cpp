// The system's sleep and wake notifications, the window system's events, the engine's tick
// timer and the state poll: set up once when the model is built, in this order, and never torn
// down while the application runs.
#include "model/app_model.hpp"

#include "model/save_tick.hpp"
#include "model/window_system_listener.hpp"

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
    // A wake counts as a display change. The listener exists by the time this runs: it was
    // posted to the queue when the model was built.
    auto screens = [this] {
        queue_->async([this] {
            if (WindowSystemListener* listener = listener_.load()) {
                listener->displaysChanged();
            }
        });
    };
    // The system may sleep as soon as the handler returns, so the last save must be done first,
    // but within the system's limit.
    auto sleep = [engine = engine_, queue = queue_, clock = clock_] {
        queue->syncFor([engine, clock] { engine->prepareForSleep(clock()); }, sleepWaitLimit);
    };

    // Direct connections: each handler runs inside the notification, on the main thread.
    observers_ = {
        connect(services, &PlatformServices::didWake, this, screens, Qt::DirectConnection),
        connect(services, &PlatformServices::screensDidWake, this, screens, Qt::DirectConnection),
        connect(services, &PlatformServices::willSleep, this, sleep, Qt::DirectConnection),
        connect(services, &PlatformServices::screensDidSleep, this, sleep, Qt::DirectConnection),
    };
}

void AppModel::startEngineThreadWork(std::shared_ptr<WindowSystem> windowSystem) {
    // Created on the queue's thread so that their timers and notifier run there; the queue owns
    // them. The window system's news for the main thread go through the inbox, which drops
    // them once the model has gone.
    queue_->async([this, windowSystem = std::move(windowSystem), engine = engine_, clock = clock_,
                   context = queue_->context()] {
        auto* tick = new SaveTick(engine, clock, context);
        tick->start();
        saveTick_.store(tick);
        WindowSystemListener::MainThread mainThread;
        mainThread.applicationsChanged = [this] { inbox_->post([this] { announceChange(); }); };
        mainThread.connectionLost = [this] { inbox_->post([this] { refreshState(); }); };
        listener_.store(
            new WindowSystemListener(windowSystem, engine, clock, tick, mainThread, context));
    });
}

void AppModel::startStatePoll() {
    statePoll_ = new QTimer(this);
    statePoll_->setInterval(statePollMilliseconds);
    connect(statePoll_, &QTimer::timeout, this, &AppModel::refreshState);
    statePoll_->start();
}

} // namespace kelvane
