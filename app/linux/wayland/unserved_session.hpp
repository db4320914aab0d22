// A Wayland session that no agent of Kelvane's serves: there Kelvane sees no window and has no
// access, and the welcome window says what is missing. Its X server is Xwayland, which shows
// only its own clients, so it is left alone.
#pragma once

#include "platform/window_access.hpp"

#include "kelvane/window_system.hpp"

namespace kelvane {

class UnservedWindowSystem final : public WindowSystem {
public:
    std::vector<DisplayInfo> displays() override { return {}; }
    std::vector<LiveWindow> windows() override { return {}; }
    void move(std::int64_t, const Rect&) override {}
    OwnerMap windowOwners() override { return {}; }
    std::string bootSession() override { return unknownBootSession; }
};

class UnservedWindowAccess final : public WindowAccess {
public:
    std::vector<RunningApplication> runningApplications() override { return {}; }
    bool isTrusted() override { return false; }
    std::optional<AccessSetupOutcome> requestAccessibility() override { return std::nullopt; }
};

} // namespace kelvane
