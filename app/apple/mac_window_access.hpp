// Window access on macOS: the Accessibility trust query and its prompt, and the workspace's
// running applications.
#pragma once

#include "platform/window_access.hpp"

namespace kelvane {

class MacWindowAccess final : public WindowAccess {
public:
    std::vector<RunningApplication> runningApplications() override;
    bool isTrusted() override;
    // The system shows its own prompt and never says what came of it: always absent.
    std::optional<AccessSetupOutcome> requestAccessibility() override;
};

} // namespace kelvane
