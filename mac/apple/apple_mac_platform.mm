// Each MacPlatform call as the real macOS call: Accessibility and Core Graphics from
// ApplicationServices, display UUIDs from ColorSync, running applications and notifications
// from AppKit, the private window-number function through dlsym and the kernel value through
// sysctlbyname. Compiled with ARC; Core Foundation references cross the seam unretained by ARC, so
// their counts are exactly the ones the caller sees.
#include "kelvane/mac/apple_mac_platform.hpp"

#import <AppKit/AppKit.h>
#include <ApplicationServices/ApplicationServices.h>
#include <ColorSync/ColorSync.h>
#include <CoreFoundation/CoreFoundation.h>
#include <CoreGraphics/CoreGraphics.h>

#include <dlfcn.h>
#include <sys/sysctl.h>

#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

namespace kelvane {

namespace {

CFTypeRef cf(PlatformRef ref) {
    return reinterpret_cast<CFTypeRef>(static_cast<std::uintptr_t>(ref));
}

PlatformRef platformRef(CFTypeRef object) {
    return static_cast<PlatformRef>(reinterpret_cast<std::uintptr_t>(object));
}

AXUIElementRef axElement(PlatformRef ref) {
    return static_cast<AXUIElementRef>(cf(ref));
}

// An attribute name as the Accessibility interface takes it, released when done.
class CFText {
public:
    explicit CFText(const std::string& text)
        : text_(CFStringCreateWithBytes(
              kCFAllocatorDefault, reinterpret_cast<const UInt8*>(text.data()),
              static_cast<CFIndex>(text.size()), kCFStringEncodingUTF8, false)) {}
    ~CFText() {
        if (text_ != nullptr) {
            CFRelease(text_);
        }
    }
    CFText(const CFText&) = delete;
    CFText& operator=(const CFText&) = delete;

    CFStringRef get() const { return text_; }

private:
    CFStringRef text_;
};

std::optional<std::string> utf8(CFStringRef string) {
    const CFIndex capacity =
        CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8) + 1;
    std::string bytes(static_cast<std::size_t>(capacity > 0 ? capacity : 1), '\0');
    if (!CFStringGetCString(string, bytes.data(), static_cast<CFIndex>(bytes.size()),
                            kCFStringEncodingUTF8)) {
        return std::nullopt;
    }
    bytes.resize(std::strlen(bytes.c_str()));
    return bytes;
}

using GetWindowFunction = AXError (*)(AXUIElementRef element, CGWindowID* number);

class AppleMacPlatform final : public MacPlatform {
public:
    ProcessID currentProcessIdentifier() override {
        return NSProcessInfo.processInfo.processIdentifier;
    }

    std::vector<ApplicationHandle> runningApplications() override {
        @autoreleasepool {
            applications_ = [[NSWorkspace sharedWorkspace] runningApplications];
        }
        std::vector<ApplicationHandle> handles;
        for (NSUInteger i = 0; i < applications_.count; ++i) {
            handles.push_back(static_cast<ApplicationHandle>(i));
        }
        return handles;
    }

    std::int64_t activationPolicy(ApplicationHandle application) override {
        return static_cast<std::int64_t>(at(application).activationPolicy);
    }

    ProcessID processIdentifier(ApplicationHandle application) override {
        return at(application).processIdentifier;
    }

    bool isTerminated(ApplicationHandle application) override {
        return [at(application) isTerminated];
    }

    std::optional<std::string> bundleIdentifier(ApplicationHandle application) override {
        @autoreleasepool {
            NSString* bundleID = at(application).bundleIdentifier;
            if (bundleID == nil) {
                return std::nullopt;
            }
            return utf8((__bridge CFStringRef)bundleID);
        }
    }

    void observeWorkspace(std::function<void(WorkspaceNotification)> handler) override {
        const std::lock_guard lock(observersMutex_);
        @autoreleasepool {
            for (const Observer& observer : observers_) {
                [observer.center removeObserver:observer.token];
            }
            observers_.clear();
            if (!handler) {
                return;
            }
            NSNotificationCenter* application = NSNotificationCenter.defaultCenter;
            NSNotificationCenter* workspace = NSWorkspace.sharedWorkspace.notificationCenter;
            const Subscription subscriptions[] = {
                {application, NSApplicationDidChangeScreenParametersNotification,
                 WorkspaceNotification::screenParametersChanged},
                {workspace, NSWorkspaceActiveSpaceDidChangeNotification,
                 WorkspaceNotification::activeSpaceChanged},
                {workspace, NSWorkspaceDidLaunchApplicationNotification,
                 WorkspaceNotification::applicationLaunched},
                {workspace, NSWorkspaceDidTerminateApplicationNotification,
                 WorkspaceNotification::applicationTerminated},
            };
            for (const Subscription& subscription : subscriptions) {
                const WorkspaceNotification notification = subscription.notification;
                // The block keeps its own copy of the handler for as long as the centre keeps
                // the block.
                id token = [subscription.center addObserverForName:subscription.name
                                                            object:nil
                                                             queue:NSOperationQueue.mainQueue
                                                        usingBlock:^(NSNotification*) {
                                                          handler(notification);
                                                        }];
                observers_.push_back(Observer{subscription.center, token});
            }
        }
    }

    bool isProcessTrusted() override { return AXIsProcessTrusted(); }

    PlatformRef createApplicationElement(ProcessID pid) override {
        return platformRef(AXUIElementCreateApplication(pid));
    }

    AXErrorCode setMessagingTimeout(PlatformRef element, float seconds) override {
        return AXUIElementSetMessagingTimeout(axElement(element), seconds);
    }

    AXErrorCode copyAttributeValue(PlatformRef element, const std::string& attribute,
                                   PlatformRef& value) override {
        CFTypeRef copied = nullptr;
        const AXError error =
            AXUIElementCopyAttributeValue(axElement(element), CFText(attribute).get(), &copied);
        value = platformRef(copied);
        return error;
    }

    AXErrorCode setAttributeValue(PlatformRef element, const std::string& attribute,
                                  PlatformRef value) override {
        return AXUIElementSetAttributeValue(axElement(element), CFText(attribute).get(), cf(value));
    }

    AXErrorCode performAction(PlatformRef element, const std::string& action) override {
        return AXUIElementPerformAction(axElement(element), CFText(action).get());
    }

    FunctionAddress findFunction(const std::string& name) override {
        return static_cast<FunctionAddress>(
            reinterpret_cast<std::uintptr_t>(dlsym(RTLD_DEFAULT, name.c_str())));
    }

    AXErrorCode getWindowNumber(FunctionAddress function, PlatformRef element,
                                WindowNumber& number) override {
        const auto getWindow =
            reinterpret_cast<GetWindowFunction>(static_cast<std::uintptr_t>(function));
        return getWindow(axElement(element), &number);
    }

    ValueKind kindOf(PlatformRef value) override {
        const CFTypeID type = CFGetTypeID(cf(value));
        if (type == CFStringGetTypeID()) {
            return ValueKind::text;
        }
        if (type == CFBooleanGetTypeID()) {
            return ValueKind::boolean;
        }
        if (type == CFNumberGetTypeID()) {
            return ValueKind::number;
        }
        if (type == CFArrayGetTypeID()) {
            return ValueKind::array;
        }
        if (type == CFDictionaryGetTypeID()) {
            return ValueKind::dictionary;
        }
        if (type == AXUIElementGetTypeID()) {
            return ValueKind::accessibilityElement;
        }
        if (type == AXValueGetTypeID()) {
            return ValueKind::accessibilityValue;
        }
        if (type == CFUUIDGetTypeID()) {
            return ValueKind::uuid;
        }
        return ValueKind::other;
    }

    std::optional<std::string> textValue(PlatformRef text) override {
        return utf8(static_cast<CFStringRef>(cf(text)));
    }

    bool booleanValue(PlatformRef boolean) override {
        return CFBooleanGetValue(static_cast<CFBooleanRef>(cf(boolean)));
    }

    bool integerValue(PlatformRef number, std::int64_t& value) override {
        SInt64 converted = 0;
        const bool exact =
            CFNumberGetValue(static_cast<CFNumberRef>(cf(number)), kCFNumberSInt64Type, &converted);
        value = converted;
        return exact;
    }

    std::size_t arrayCount(PlatformRef array) override {
        return static_cast<std::size_t>(CFArrayGetCount(static_cast<CFArrayRef>(cf(array))));
    }

    PlatformRef arrayElement(PlatformRef array, std::size_t index) override {
        return platformRef(CFArrayGetValueAtIndex(static_cast<CFArrayRef>(cf(array)),
                                                  static_cast<CFIndex>(index)));
    }

    std::vector<PlatformRef> dictionaryKeys(PlatformRef dictionary) override {
        const auto dict = static_cast<CFDictionaryRef>(cf(dictionary));
        std::vector<const void*> keys(static_cast<std::size_t>(CFDictionaryGetCount(dict)));
        CFDictionaryGetKeysAndValues(dict, keys.data(), nullptr);
        std::vector<PlatformRef> refs;
        for (const void* key : keys) {
            refs.push_back(platformRef(key));
        }
        return refs;
    }

    PlatformRef windowInfoValue(PlatformRef dictionary, WindowInfoKey key) override {
        const CFStringRef name =
            key == WindowInfoKey::windowNumber ? kCGWindowNumber : kCGWindowOwnerPID;
        return platformRef(
            CFDictionaryGetValue(static_cast<CFDictionaryRef>(cf(dictionary)), name));
    }

    bool pointValue(PlatformRef value, Point& point) override {
        CGPoint p = CGPointMake(point.x, point.y);
        const bool extracted =
            AXValueGetValue(static_cast<AXValueRef>(cf(value)), kAXValueTypeCGPoint, &p);
        point = Point{p.x, p.y};
        return extracted;
    }

    bool sizeValue(PlatformRef value, Size& size) override {
        CGSize s = CGSizeMake(size.width, size.height);
        const bool extracted =
            AXValueGetValue(static_cast<AXValueRef>(cf(value)), kAXValueTypeCGSize, &s);
        size = Size{s.width, s.height};
        return extracted;
    }

    PlatformRef createPointValue(Point point) override {
        const CGPoint p = CGPointMake(point.x, point.y);
        return platformRef(AXValueCreate(kAXValueTypeCGPoint, &p));
    }

    PlatformRef createSizeValue(Size size) override {
        const CGSize s = CGSizeMake(size.width, size.height);
        return platformRef(AXValueCreate(kAXValueTypeCGSize, &s));
    }

    PlatformRef retain(PlatformRef object) override { return platformRef(CFRetain(cf(object))); }

    void release(PlatformRef object) override { CFRelease(cf(object)); }

    CGErrorCode activeDisplayList(std::uint32_t maxDisplays, DisplayID* displays,
                                  std::uint32_t& count) override {
        return CGGetActiveDisplayList(maxDisplays, displays, &count);
    }

    PlatformRef createDisplayUUID(DisplayID display) override {
        return platformRef(CGDisplayCreateUUIDFromDisplayID(display));
    }

    PlatformRef createUUIDString(PlatformRef uuid) override {
        return platformRef(
            CFUUIDCreateString(kCFAllocatorDefault, static_cast<CFUUIDRef>(cf(uuid))));
    }

    Rect displayBounds(DisplayID display) override {
        const CGRect bounds = CGDisplayBounds(display);
        return Rect(bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height);
    }

    PlatformRef copyWindowList(std::uint32_t option, std::uint32_t relativeToWindow) override {
        return platformRef(CGWindowListCopyWindowInfo(option, relativeToWindow));
    }

    int sysctlByName(const std::string& name, void* buffer, std::size_t& size) override {
        return sysctlbyname(name.c_str(), buffer, &size, nullptr, 0);
    }

private:
    struct Subscription {
        NSNotificationCenter* center;
        NSNotificationName name;
        WorkspaceNotification notification;
    };
    // An observer token and the centre that gave it, which is the one that removes it.
    struct Observer {
        NSNotificationCenter* center;
        id token;
    };

    NSRunningApplication* at(ApplicationHandle application) {
        return applications_[static_cast<NSUInteger>(application)];
    }

    // The latest list from the workspace, which the handles index.
    NSArray<NSRunningApplication*>* applications_ = nil;
    // Set and removed from whichever thread owns the window system.
    std::mutex observersMutex_;
    std::vector<Observer> observers_;
};

} // namespace

std::shared_ptr<MacPlatform> appleMacPlatform() {
    static const std::shared_ptr<MacPlatform> platform = std::make_shared<AppleMacPlatform>();
    return platform;
}

} // namespace kelvane
