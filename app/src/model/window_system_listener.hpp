// The engine thread's ear on the window system: it waits until the window system's event
// descriptor is readable, has the window system tell what changed, and hands each change to
// what acts on it: display and desktop changes to the engine (and the save tick, so a settled
// configuration is restored on time), new or gone windows and a lost connection to the main
// thread. Lives on the engine queue's thread, where every window-system call is made.
#pragma once

#include "model/clock.hpp"

#include "kelvane/engine.hpp"
#include "kelvane/window_system.hpp"

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace kelvane {

class SaveTick;

class WindowSystemListener final : public QObject, public WindowSystemObserver {
public:
    // Each runs on the engine thread and posts what it does to the main thread.
    struct MainThread {
        std::function<void()> applicationsChanged; // the menu's list of applications
        std::function<void()> connectionLost;      // access may have gone with it
    };

    // Starts listening at once; create it on the engine queue's thread. `tick` may be null.
    WindowSystemListener(std::shared_ptr<WindowSystem> windowSystem, std::shared_ptr<Engine> engine,
                         Clock clock, SaveTick* tick, MainThread mainThread,
                         QObject* parent = nullptr);

    // The displays changed, however Kelvane heard of it (the window system, a wake).
    void displaysChanged();

    void windowSystemChanged(const WindowSystemChanges& changes) override;

private:
    void dispatch();

    std::shared_ptr<WindowSystem> windowSystem_;
    std::shared_ptr<Engine> engine_;
    Clock clock_;
    SaveTick* tick_;
    MainThread mainThread_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace kelvane
