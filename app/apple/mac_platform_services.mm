#include "mac_platform_services.hpp"

#import <AppKit/AppKit.h>
#import <ServiceManagement/ServiceManagement.h>

#include <vector>

namespace kelvane {

// The observer tokens of the four subscriptions; the workspace's centre keeps the blocks.
struct MacPlatformServices::Observers {
    std::vector<id> tokens;
    NSNotificationCenter* center = nil;
};

MacPlatformServices::MacPlatformServices() : observers_(std::make_unique<Observers>()) {
    observers_->center = NSWorkspace.sharedWorkspace.notificationCenter;
    NSOperationQueue* main = NSOperationQueue.mainQueue;
    auto observe = [&](NSNotificationName name, void (PlatformServices::*signal)()) {
        id token = [observers_->center addObserverForName:name
                                                   object:nil
                                                    queue:main
                                               usingBlock:^(NSNotification*) {
                                                 (this->*signal)();
                                               }];
        observers_->tokens.push_back(token);
    };
    observe(NSWorkspaceDidWakeNotification, &PlatformServices::didWake);
    observe(NSWorkspaceScreensDidWakeNotification, &PlatformServices::screensDidWake);
    observe(NSWorkspaceWillSleepNotification, &PlatformServices::willSleep);
    observe(NSWorkspaceScreensDidSleepNotification, &PlatformServices::screensDidSleep);
}

MacPlatformServices::~MacPlatformServices() {
    for (id token : observers_->tokens) {
        [observers_->center removeObserver:token];
    }
}

std::optional<QString> MacPlatformServices::installedApplicationName(const QString& bundleID) {
    NSURL* url =
        [NSWorkspace.sharedWorkspace URLForApplicationWithBundleIdentifier:bundleID.toNSString()];
    if (url == nil) {
        return std::nullopt;
    }
    return QString::fromNSString([NSFileManager.defaultManager displayNameAtPath:url.path]);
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
