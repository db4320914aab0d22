// The one place outside the core that sees the engine's private state.
#include "engine_test_access.hpp"

#include "engine_state.hpp"

namespace kelvane::test {

// This and the getters below return references to the engine's own members, so a value a test
// holds on to changes with the engine's next step. Copy it first to compare before with after, and
// do not keep a reference longer than the engine.
const EngineSettings& EngineTestAccess::settings() const {
    return engine_.state_->settings_;
}

const Engine::EventCallback& EngineTestAccess::onEvent() const {
    return engine_.state_->onEvent_;
}

const std::optional<EngineEvent>& EngineTestAccess::lastEvent() const {
    return engine_.state_->lastEvent_;
}

const std::optional<SettleTracker>& EngineTestAccess::tracker() const {
    return engine_.state_->tracker_;
}

const std::optional<TimePoint>& EngineTestAccess::verifyAt() const {
    return engine_.state_->verifyAt_;
}

const std::optional<TimePoint>& EngineTestAccess::lastSaveAt() const {
    return engine_.state_->lastSaveAt_;
}

const std::optional<std::string>& EngineTestAccess::knownKey() const {
    return engine_.state_->knownKey_;
}

const std::optional<TimePoint>& EngineTestAccess::holdUntil() const {
    return engine_.state_->holdUntil_;
}

const std::unordered_set<WindowNumber>& EngineTestAccess::pending() const {
    return engine_.state_->pending_;
}

const std::unordered_map<WindowNumber, Rect>& EngineTestAccess::stuck() const {
    return engine_.state_->stuck_;
}

const std::unordered_set<WindowNumber>& EngineTestAccess::leftAway() const {
    return engine_.state_->leftAway_;
}

const std::unordered_set<std::string>& EngineTestAccess::unsaved() const {
    return engine_.state_->unsaved_;
}

const std::optional<Layout>& EngineTestAccess::userLayout() const {
    return engine_.state_->userLayout_;
}

// From here on the calls run the engine's own steps instead of reading a field, so read the
// getters again afterwards.
DisplayConfiguration EngineTestAccess::currentDisplays() {
    return engine_.state_->currentDisplays();
}

std::vector<LiveWindow> EngineTestAccess::eligibleWindows() {
    return engine_.state_->eligibleWindows();
}

// The caller supplies the time, so a test can ask about any moment without waiting for it.
bool EngineTestAccess::isHeld(TimePoint now) {
    return engine_.state_->isHeld(now);
}

std::optional<Layout> EngineTestAccess::restorableLayout(const DisplayConfiguration& displays) {
    // Kept in a local because the result it is taken from is a temporary, gone after this
    // statement.
    const auto layout = engine_.state_->restorableLayout(displays).layout;
    // Dereferenced only when set. The wrapping is needed because `?:` finds no common type for a
    // plain Layout and std::nullopt.
    return layout ? std::optional<Layout>(*layout) : std::nullopt;
}

void EngineTestAccess::announce(const EngineEvent& event) {
    engine_.state_->announce(event);
}

// Displays and time are arguments, so a test can run this step for a configuration other than the
// one currentDisplays() reports.
std::optional<EngineEvent> EngineTestAccess::capture(const DisplayConfiguration& displays,
                                                     TimePoint now, Announce announceResult) {
    return engine_.state_->capture(displays, now, announceResult);
}

std::optional<EngineEvent> EngineTestAccess::restore(const DisplayConfiguration& displays,
                                                     RestoreKind kind) {
    return engine_.state_->restore(displays, kind);
}

void EngineTestAccess::markStuck(const DisplayConfiguration& displays) {
    engine_.state_->markStuck(displays);
}

void EngineTestAccess::restorePending(const DisplayConfiguration& displays) {
    engine_.state_->restorePending(displays);
}

} // namespace kelvane::test
