// The macOS window system: windows through the Accessibility interface, displays and window
// owners from the window server, the boot session from the kernel, and what changed from
// AppKit's notifications, all over a MacPlatform.
#pragma once

#include "kelvane/mac/mac_platform.hpp"
#include "kelvane/window_system.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvane {

class AXWindowSystem final : public WindowSystem {
public:
    // How long one application may take to answer an Accessibility request.
    static constexpr float messagingTimeoutSeconds = 0.4f;

    // Reads the program's own process id once and observes the platform's notifications until
    // it is destroyed; `platform` is never null.
    explicit AXWindowSystem(std::shared_ptr<MacPlatform> platform);
#ifdef __APPLE__
    // Over the real platform of this process.
    AXWindowSystem();
#endif
    ~AXWindowSystem() override;

    AXWindowSystem(const AXWindowSystem&) = delete;
    AXWindowSystem& operator=(const AXWindowSystem&) = delete;

    // Whether the program may use the Accessibility interface; never prompts, needs no instance.
    static bool isTrusted(MacPlatform& platform);
#ifdef __APPLE__
    static bool isTrusted();
#endif

    std::vector<DisplayInfo> displays() override;
    std::vector<LiveWindow> windows() override;
    void move(std::int64_t windowID, const Rect& frame) override;
    // Raises each window in turn, in front of the other windows of its application only: the
    // order within each application comes back, the applications' order stays as it is.
    // Desktops (Spaces) have no public interface, so a listed window never tells its desktop
    // and moveToDesktop keeps the contract's default, which ignores it.
    void restack(const std::vector<std::int64_t>& lowestFirst) override;
    OwnerMap windowOwners() override;
    std::string bootSession() override;
    // The notifications arrive on the main queue; the owner takes them on its own thread.
    int eventDescriptor() override;
    void dispatchEvents(WindowSystemObserver& observer) override;

    // The window elements of the latest windows() result by id, each held with a reference.
    const std::map<std::int64_t, PlatformRef>& elements() const {
        return elements_;
    }
    ProcessID ownPID() const {
        return ownPID_;
    }

private:
    // Each on-screen window's place from the window server's front-to-back list, 0 the lowest.
    std::unordered_map<WindowNumber, StackingPlace> stackingPlaces();
    void releaseElements();
    void keepElement(std::int64_t id, PlatformRef element);
    void appendWindowsOf(ApplicationHandle application, ProcessID pid, const std::string& bundleID,
                         std::vector<LiveWindow>& result);

    std::shared_ptr<MacPlatform> platform_;
    std::map<std::int64_t, PlatformRef> elements_;
    ProcessID ownPID_ = 0;
    // Shared with the platform's handler, which may outlive this window system by a notification
    // already under way.
    std::shared_ptr<WindowSystemEventQueue> events_;
};

} // namespace kelvane
