// The engine's main loop: the periodic tick and the notifications that feed it.
#include "engine_state.hpp"

#include "kelvane/keys.hpp"

#include <utility>

namespace kelvane {

void Engine::State::tick(TimePoint now) {
    if (asleep_) {
        return;
    }
    const DisplayConfiguration displays = currentDisplays();
    std::string key = configurationKey(displays);

    // A configuration change that came without a notification.
    if (!tracker_ && knownKey_ && *knownKey_ != key) {
        screensChanged(now);
    }

    if (tracker_) {
        if (!tracker_->update(key, now)) {
            return;
        }
        tracker_.reset();
        knownKey_ = std::move(key);
        lastSaveAt_ = now;
        if (displays.isEmpty()) {
            return;
        }
        if (settings_.autoRestore) {
            restore(displays, RestoreKind::automatic);
            verifyAt_ = now + settings_.verifyDelay;
            return;
        }
        // Leave the choice to the user: the arrangement on screen is not saved over the layout
        // that "Restore Layout Now" can still bring back.
        if (restorableLayout(displays).layout) {
            holdUntil_ = now + settings_.manualHold;
        }
        return;
    }

    if (!verifyAt_) {
        if (knownKey_ != key) {
            knownKey_ = std::move(key);
        }
        restorePending(displays);
        if (isHeld(now)) {
            return;
        }
        if (!lastSaveAt_ || now - *lastSaveAt_ >= settings_.saveInterval) {
            lastSaveAt_ = now;
            capture(displays, now, Announce::no);
        }
        return;
    }

    if (now >= *verifyAt_) {
        verifyAt_.reset();
        lastSaveAt_ = now;
        if (userLayout_) {
            // The user's own choice is verified whether or not restoring is automatic.
            restoreFrom(*userLayout_, RestoreKind::chosenVerification);
            markStuckAgainst(*userLayout_, RestoreKind::chosenVerification);
        } else if (settings_.autoRestore) {
            restore(displays, RestoreKind::verification);
            markStuck(displays);
        }
    }
}

void Engine::State::checkDisplays(TimePoint now) {
    if (asleep_ || isBusy() || !knownKey_) {
        return;
    }
    if (configurationKey(currentDisplays()) != *knownKey_) {
        screensChanged(now);
    }
}

void Engine::State::screensChanged(TimePoint now) {
    asleep_ = false;
    leftAway_.clear();
    tracker_.emplace(now, settings_.quietPeriod, settings_.maxWait);
    verifyAt_.reset();
    holdUntil_.reset();
    userLayout_.reset();
}

void Engine::State::spaceChanged(TimePoint /*now*/) {
    if (isBusy() || asleep_) {
        return;
    }
    restorePending(currentDisplays());
}

} // namespace kelvane
