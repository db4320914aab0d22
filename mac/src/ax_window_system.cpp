#include "kelvane/mac/ax_window_system.hpp"

#include "owned_ref.hpp"

#include <utility>

namespace kelvane {

namespace {

WindowSystemChanges changesOf(WorkspaceNotification notification) {
    WindowSystemChanges changes;
    switch (notification) {
    case WorkspaceNotification::screenParametersChanged:
        changes.displays = true;
        break;
    case WorkspaceNotification::activeSpaceChanged:
        changes.desktop = true;
        break;
    case WorkspaceNotification::applicationLaunched:
        changes.windowsAdded = true;
        break;
    case WorkspaceNotification::applicationTerminated:
        changes.windowsRemoved = true;
        break;
    }
    return changes;
}

} // namespace

AXWindowSystem::AXWindowSystem(std::shared_ptr<MacPlatform> platform)
    : platform_(std::move(platform)), ownPID_(platform_->currentProcessIdentifier()),
      events_(std::make_shared<WindowSystemEventQueue>()) {
    platform_->observeWorkspace([events = events_](WorkspaceNotification notification) {
        events->post(changesOf(notification));
    });
}

AXWindowSystem::~AXWindowSystem() {
    platform_->observeWorkspace(nullptr);
    releaseElements();
}

int AXWindowSystem::eventDescriptor() {
    return events_->descriptor();
}

void AXWindowSystem::dispatchEvents(WindowSystemObserver& observer) {
    if (const WindowSystemChanges changes = events_->take(); changes.any()) {
        observer.windowSystemChanged(changes);
    }
}

bool AXWindowSystem::isTrusted(MacPlatform& platform) {
    return platform.isProcessTrusted();
}

void AXWindowSystem::releaseElements() {
    for (const auto& [id, element] : elements_) {
        platform_->release(element);
    }
    elements_.clear();
}

void AXWindowSystem::keepElement(std::int64_t id, PlatformRef element) {
    // Ids are fresh in every listing and the map is emptied before it, so an id is never held.
    elements_.emplace(id, platform_->retain(element));
}

void AXWindowSystem::move(std::int64_t windowID, const Rect& frame) {
    const auto entry = elements_.find(windowID);
    if (entry == elements_.end()) {
        return;
    }
    MacPlatform& platform = *platform_;
    const OwnedRef position(platform, platform.createPointValue(frame.origin));
    if (!position) {
        return;
    }
    const OwnedRef size(platform, platform.createSizeValue(frame.size));
    if (!size) {
        return;
    }
    // Size first so the window fits wherever it lands, then the position, then the size again
    // in case the old display clamped it. The results are not looked at: the engine verifies
    // by listing the windows later.
    platform.setAttributeValue(entry->second, "AXSize", size.get());
    platform.setAttributeValue(entry->second, "AXPosition", position.get());
    platform.setAttributeValue(entry->second, "AXSize", size.get());
}

} // namespace kelvane
