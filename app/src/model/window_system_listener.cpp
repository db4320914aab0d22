/*
 * Turns readiness of the window system's event descriptor into calls on the engine, the save tick
 * and the main-thread callbacks. The notifier wakes dispatch(), which passes this object along as
 * the observer, and windowSystemChanged() then sorts each report by its flags.
 */
#include "model/window_system_listener.hpp"

#include "model/save_tick.hpp"

namespace kelvane {

WindowSystemListener::WindowSystemListener(std::shared_ptr<WindowSystem> windowSystem,
                                           std::shared_ptr<Engine> engine, Clock clock,
                                           SaveTick* tick, MainThread mainThread, QObject* parent)
    : QObject(parent), windowSystem_(std::move(windowSystem)), engine_(std::move(engine)),
      clock_(std::move(clock)), tick_(tick), mainThread_(std::move(mainThread)) {
    const int descriptor = windowSystem_->eventDescriptor();
    // With a negative descriptor no notifier is made, and the dispatch() below is the only one
    // this object ever makes.
    if (descriptor >= 0) {
        notifier_ = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &WindowSystemListener::dispatch);
    }
    // Whatever arrived before the listener was there.
    dispatch();
}

void WindowSystemListener::dispatch() {
    windowSystem_->dispatchEvents(*this);
}

void WindowSystemListener::displaysChanged() {
    // Must come before followDeadline(), which reads the engine's next deadline and would
    // otherwise set the timer from the old one.
    engine_->screensChanged(clock_());
    // Tick right when the new configuration would count as settled.
    if (tick_ != nullptr) {
        tick_->followDeadline();
    }
}

void WindowSystemListener::windowSystemChanged(const WindowSystemChanges& changes) {
    // The flags are tested one by one, not as alternatives, because a single report may carry
    // several changes.
    if (changes.displays) {
        displaysChanged();
    }
    if (changes.desktop) {
        engine_->spaceChanged(clock_());
    }
    // Only the menu's list of applications changes; the engine is not involved.
    if ((changes.windowsAdded || changes.windowsRemoved) && mainThread_.applicationsChanged) {
        mainThread_.applicationsChanged();
    }
    if (changes.connectionLost && mainThread_.connectionLost) {
        mainThread_.connectionLost();
    }
}

} // namespace kelvane
