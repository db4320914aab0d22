#include "mac_platform_services.hpp"

#include "kelvane/mac/apple_mac_platform.hpp"
#include "kelvane/mac/ax_window_system.hpp"

#import <AppKit/AppKit.h>
#import <ApplicationServices/ApplicationServices.h>
#import <ServiceManagement/ServiceManagement.h>

#include <vector>

namespace kelvane {

// The observer tokens of the eight subscriptions; the notification centres keep the blocks.
struct MacPlatformServices::Observers {
    std::vector<id> tokens;
    NSNotificationCenter* defaultCenter = nil;
    NSNotificationCenter* workspaceCenter = nil;
};

MacPlatformServices::MacPlatformServices() : observers_(std::make_unique<Observers>()) {
    observers_->defaultCenter = NSNotificationCenter.defaultCenter;
    observers_->workspaceCenter = NSWorkspace.sharedWorkspace.notificationCenter;
    NSOperationQueue* main = NSOperationQueue.mainQueue;
    auto observe = [&](NSNotificationCenter* center, NSNotificationName name,
                       void (PlatformServices::*signal)()) {
        id token = [center addObserverForName:name
                                       object:nil
                                        queue:main
                                   usingBlock:^(NSNotification*) {
                                     (this->*signal)();
                                   }];
        observers_->tokens.push_back(token);
    };
    NSNotificationCenter* app = observers_->defaultCenter;
    NSNotificationCenter* ws = observers_->workspaceCenter;
    observe(app, NSApplicationDidChangeScreenParametersNotification,
            &PlatformServices::screenParametersChanged);
    observe(ws, NSWorkspaceDidWakeNotification, &PlatformServices::didWake);
    observe(ws, NSWorkspaceScreensDidWakeNotification, &PlatformServices::screensDidWake);
    observe(ws, NSWorkspaceWillSleepNotification, &PlatformServices::willSleep);
    observe(ws, NSWorkspaceScreensDidSleepNotification, &PlatformServices::screensDidSleep);
    observe(ws, NSWorkspaceActiveSpaceDidChangeNotification, &PlatformServices::activeSpaceChanged);
    observe(ws, NSWorkspaceDidLaunchApplicationNotification,
            &PlatformServices::applicationLaunched);
    observe(ws, NSWorkspaceDidTerminateApplicationNotification,
            &PlatformServices::applicationTerminated);
}

MacPlatformServices::~MacPlatformServices() {
    for (size_t i = 0; i < observers_->tokens.size(); ++i) {
        NSNotificationCenter* center =
            i == 0 ? observers_->defaultCenter : observers_->workspaceCenter;
        [center removeObserver:observers_->tokens[i]];
    }
}

std::vector<RunningApplication> MacPlatformServices::runningApplications() {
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

std::optional<QString> MacPlatformServices::installedApplicationName(const QString& bundleID) {
    NSURL* url =
        [NSWorkspace.sharedWorkspace URLForApplicationWithBundleIdentifier:bundleID.toNSString()];
    if (url == nil) {
        return std::nullopt;
    }
    return QString::fromNSString([NSFileManager.defaultManager displayNameAtPath:url.path]);
}

bool MacPlatformServices::isTrusted() {
    return AXWindowSystem::isTrusted(*appleMacPlatform());
}

std::optional<AccessSetupOutcome> MacPlatformServices::requestAccessibility() {
    NSDictionary* options = @{(__bridge NSString*)kAXTrustedCheckOptionPrompt : @YES};
    AXIsProcessTrustedWithOptions((__bridge CFDictionaryRef)options);
    return std::nullopt;
}

void MacPlatformServices::openAccessibilitySettings() {
    NSURL* url = [NSURL URLWithString:@"x-apple.systempreferences:com.apple.preference.security?"
                                      @"Privacy_Accessibility"];
    [NSWorkspace.sharedWorkspace openURL:url];
}

LoginItemStatus MacPlatformServices::loginItemStatus() {
    return static_cast<LoginItemStatus>(SMAppService.mainAppService.status);
}

bool MacPlatformServices::registerLoginItem() {
    NSError* error = nil;
    return [SMAppService.mainAppService registerAndReturnError:&error];
}

bool MacPlatformServices::unregisterLoginItem() {
    NSError* error = nil;
    return [SMAppService.mainAppService unregisterAndReturnError:&error];
}

void MacPlatformServices::openLoginItemsSettings() {
    [SMAppService openSystemSettingsLoginItems];
}

QString MacPlatformServices::bundlePath() {
    return QString::fromNSString(NSBundle.mainBundle.bundlePath);
}

QString MacPlatformServices::homeDirectory() {
    return QString::fromNSString(NSHomeDirectory());
}

std::optional<QString> MacPlatformServices::shortVersionString() {
    id value = [NSBundle.mainBundle objectForInfoDictionaryKey:@"CFBundleShortVersionString"];
    if (![value isKindOfClass:NSString.class]) {
        return std::nullopt;
    }
    return QString::fromNSString(static_cast<NSString*>(value));
}

// Deprecated since macOS 14 in favour of cooperative activation, which would not bring a
// menu-bar application's window in front of the active application.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
void MacPlatformServices::activateApplication() {
    [NSApp activateIgnoringOtherApps:YES];
}
#pragma clang diagnostic pop

QPixmap MacPlatformServices::symbolPixmap(Symbol symbol, int pixels, const QColor& color) {
    return macSymbolPixmap(symbol, pixels, color, symbol == Symbol::warningTriangleFill);
}

QIcon MacPlatformServices::menuBarIcon(Symbol symbol) {
    // A template image: the menu bar tints it for light, dark and highlighted states.
    QIcon icon(macSymbolPixmap(symbol, 18, Qt::black, false));
    icon.setIsMask(true);
    return icon;
}

QFont MacPlatformServices::roundedFont(const QFont& font) {
    // Only the family is taken over; size and weight stay the font's own.
    NSFont* system = [NSFont systemFontOfSize:font.pointSizeF()];
    NSFontDescriptor* rounded =
        [system.fontDescriptor fontDescriptorWithDesign:NSFontDescriptorSystemDesignRounded];
    if (rounded == nil) {
        return font;
    }
    NSFont* roundedFont = [NSFont fontWithDescriptor:rounded size:font.pointSizeF()];
    if (roundedFont == nil || roundedFont.familyName == nil) {
        return font;
    }
    QFont result = font;
    result.setFamilies({QString::fromNSString(roundedFont.familyName)});
    return result;
}

} // namespace kelvane
