#include "kelvane/mac/ax_window_system.hpp"

#include "owned_ref.hpp"

#include <optional>
#include <utility>

namespace kelvane {

namespace {

// One attribute read; the value is owned only when the read succeeded.
struct AttributeRead {
    AXErrorCode error;
    OwnedRef value;

    bool succeeded() const { return error == axSuccess; }
};

AttributeRead copyAttribute(MacPlatform& platform, PlatformRef element,
                            const std::string& attribute) {
    PlatformRef value = PlatformRef::null;
    const AXErrorCode error = platform.copyAttributeValue(element, attribute, value);
    return AttributeRead{error, OwnedRef(platform, error == axSuccess ? value : PlatformRef::null)};
}

bool holds(MacPlatform& platform, const AttributeRead& read, ValueKind kind) {
    return read.succeeded() && read.value && platform.kindOf(read.value.get()) == kind;
}

std::optional<std::string> readText(MacPlatform& platform, PlatformRef element,
                                    const std::string& attribute) {
    const AttributeRead read = copyAttribute(platform, element, attribute);
    if (!holds(platform, read, ValueKind::text)) {
        return std::nullopt;
    }
    return platform.textValue(read.value.get());
}

// Only a boolean true counts; an unreadable flag or one of another type does not.
bool readsTrue(MacPlatform& platform, PlatformRef element, const std::string& attribute) {
    const AttributeRead read = copyAttribute(platform, element, attribute);
    return holds(platform, read, ValueKind::boolean) && platform.booleanValue(read.value.get());
}

// The frame of a window that may be saved and restored, or nothing. Each read is made only
// when the ones before it let the window through.
std::optional<Rect> listableFrame(MacPlatform& platform, PlatformRef window) {
    if (readText(platform, window, "AXSubrole") != "AXStandardWindow") {
        return std::nullopt;
    }
    if (readsTrue(platform, window, "AXMinimized") || readsTrue(platform, window, "AXFullScreen")) {
        return std::nullopt;
    }
    const AttributeRead position = copyAttribute(platform, window, "AXPosition");
    if (!position.succeeded()) {
        return std::nullopt;
    }
    const AttributeRead size = copyAttribute(platform, window, "AXSize");
    if (!holds(platform, position, ValueKind::accessibilityValue) ||
        !holds(platform, size, ValueKind::accessibilityValue)) {
        return std::nullopt;
    }
    // A value of another accessibility type leaves its part at zero, which the size test below
    // rejects for the size and which is a valid origin for the position.
    Point origin;
    Size extent;
    platform.pointValue(position.value.get(), origin);
    platform.sizeValue(size.value.get(), extent);
    if (!(extent.width > 0 && extent.height > 0)) {
        return std::nullopt;
    }
    return Rect(origin, extent);
}

std::optional<WindowNumber> windowNumberOf(MacPlatform& platform, PlatformRef window) {
    const FunctionAddress function = platform.windowNumberFunction();
    if (function == FunctionAddress::null) {
        return std::nullopt;
    }
    WindowNumber number = 0;
    if (platform.getWindowNumber(function, window, number) != axSuccess || number == 0) {
        return std::nullopt;
    }
    return number;
}

// The window elements of the list, or nothing when it is not a list of elements throughout.
std::optional<std::vector<PlatformRef>> windowElements(MacPlatform& platform,
                                                       const AttributeRead& list) {
    if (!holds(platform, list, ValueKind::array)) {
        return std::nullopt;
    }
    const std::size_t count = platform.arrayCount(list.value.get());
    std::vector<PlatformRef> elements;
    elements.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const PlatformRef element = platform.arrayElement(list.value.get(), i);
        if (element == PlatformRef::null ||
            platform.kindOf(element) != ValueKind::accessibilityElement) {
            return std::nullopt;
        }
        elements.push_back(element);
    }
    return elements;
}

} // namespace

std::vector<LiveWindow> AXWindowSystem::windows() {
    releaseElements();
    MacPlatform& platform = *platform_;
    if (!platform.isProcessTrusted()) {
        return {};
    }
    std::vector<LiveWindow> result;
    for (const ApplicationHandle application : platform.runningApplications()) {
        // Agents and menu-bar utilities have no ordinary windows; our own are never restored.
        if (platform.activationPolicy(application) != activationPolicyRegular) {
            continue;
        }
        const ProcessID pid = platform.processIdentifier(application);
        if (pid == ownPID_ || platform.isTerminated(application)) {
            continue;
        }
        const std::optional<std::string> bundleID = platform.bundleIdentifier(application);
        if (!bundleID) {
            continue;
        }
        appendWindowsOf(application, pid, *bundleID, result);
    }
    if (!result.empty()) {
        const auto places = stackingPlaces();
        for (LiveWindow& live : result) {
            if (const auto place =
                    live.windowNumber ? places.find(*live.windowNumber) : places.end();
                place != places.end()) {
                live.stacking = place->second;
            }
        }
    }
    return result;
}

void AXWindowSystem::appendWindowsOf(ApplicationHandle application, ProcessID pid,
                                     const std::string& bundleID, std::vector<LiveWindow>& result) {
    MacPlatform& platform = *platform_;
    const OwnedRef appElement(platform, platform.createApplicationElement(pid));
    if (!appElement) {
        return;
    }
    // An application that hangs costs at most this long before it is passed over.
    platform.setMessagingTimeout(appElement.get(), messagingTimeoutSeconds);
    const AttributeRead list = copyAttribute(platform, appElement.get(), "AXWindows");
    const std::optional<std::vector<PlatformRef>> windowList = windowElements(platform, list);
    if (!windowList) {
        return;
    }
    for (const PlatformRef window : *windowList) {
        // A window element carries its own timeout, the system's several seconds unless set;
        // setting it sends nothing to the application. Every read below and every later write
        // of a move then costs a hung application at most this long.
        platform.setMessagingTimeout(window, messagingTimeoutSeconds);
        const std::optional<Rect> frame = listableFrame(platform, window);
        if (!frame) {
            continue;
        }
        LiveWindow live;
        live.id = static_cast<std::int64_t>(result.size()) + 1;
        live.windowNumber = windowNumberOf(platform, window);
        live.pid = platform.processIdentifier(application);
        live.title = readText(platform, window, "AXTitle").value_or(std::string());
        live.bundleID = bundleID;
        live.frame = *frame;
        keepElement(live.id, window);
        result.push_back(std::move(live));
    }
}

} // namespace kelvane
