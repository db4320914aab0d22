#include "mac_window_access.hpp"

#include "kelvane/mac/apple_mac_platform.hpp"
#include "kelvane/mac/ax_window_system.hpp"

#import <AppKit/AppKit.h>
#import <ApplicationServices/ApplicationServices.h>

#include <utility>

namespace kelvane {

std::vector<RunningApplication> MacWindowAccess::runningApplications() {
    std::vector<RunningApplication> apps;
    for (NSRunningApplication* running in NSWorkspace.sharedWorkspace.runningApplications) {
        RunningApplication app;
        if (running.bundleIdentifier != nil) {
            app.bundleID = QString::fromNSString(running.bundleIdentifier);
        }
        if (running.localizedName != nil) {
            app.localizedName = QString::fromNSString(running.localizedName);
        }
        app.regular = running.activationPolicy == NSApplicationActivationPolicyRegular;
        apps.push_back(std::move(app));
    }
    return apps;
}

bool MacWindowAccess::isTrusted() {
    return AXWindowSystem::isTrusted(*appleMacPlatform());
}

std::optional<AccessSetupOutcome> MacWindowAccess::requestAccessibility() {
    NSDictionary* options = @{(__bridge NSString*)kAXTrustedCheckOptionPrompt : @YES};
    AXIsProcessTrustedWithOptions((__bridge CFDictionaryRef)options);
    return std::nullopt;
}

} // namespace kelvane
