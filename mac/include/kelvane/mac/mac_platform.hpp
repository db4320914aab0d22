// The narrow seam under AXWindowSystem: one method per macOS call it makes (Accessibility,
// AppKit's running applications and notifications, Core Foundation values, Core Graphics
// displays and window list, the kernel). Implementations decide nothing: apple/ makes the real
// call, simulated/ serves a scripted desktop. Platform objects cross as opaque references; one
// obtained from a create or copy method belongs to the caller, who gives it back with release().
// References from arrayElement(), dictionaryKeys() and windowInfoValue() belong to their container.
#pragma once

#include "kelvane/geometry.hpp"
#include "kelvane/records.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

// A Core Foundation object (an accessibility element, a value, an array ...); null is none.
enum class PlatformRef : std::uintptr_t { null = 0 };

// One entry of the latest runningApplications() result; valid until the next such call.
enum class ApplicationHandle : std::size_t {};

// The address of a function found by name; null when there is none.
enum class FunctionAddress : std::uintptr_t { null = 0 };

using AXErrorCode = std::int32_t;
using CGErrorCode = std::int32_t;
using DisplayID = std::uint32_t;

inline constexpr AXErrorCode axSuccess = 0;
inline constexpr AXErrorCode axErrorFailure = -25200;
inline constexpr AXErrorCode axErrorIllegalArgument = -25201;
inline constexpr AXErrorCode axErrorInvalidUIElement = -25202;
inline constexpr AXErrorCode axErrorCannotComplete = -25204;
inline constexpr AXErrorCode axErrorAttributeUnsupported = -25205;
inline constexpr AXErrorCode axErrorNoValue = -25212;
inline constexpr CGErrorCode cgSuccess = 0;
inline constexpr CGErrorCode cgErrorFailure = 1000;

// NSApplicationActivationPolicy: regular applications have a Dock icon and ordinary windows.
inline constexpr std::int64_t activationPolicyRegular = 0;
inline constexpr std::int64_t activationPolicyAccessory = 1;
inline constexpr std::int64_t activationPolicyProhibited = 2;

// CGWindowListOption bits and the null window id. With the on-screen-only option the list runs
// front to back.
inline constexpr std::uint32_t windowListOptionOnScreenOnly = 1;
inline constexpr std::uint32_t windowListExcludeDesktopElements = 16;
inline constexpr std::uint32_t nullWindowID = 0;

// The Core Foundation type of an object, as far as the window system tells types apart.
enum class ValueKind {
    text,
    boolean,
    number,
    array,
    dictionary,
    accessibilityElement,
    accessibilityValue,
    uuid,
    other,
};

// The two entries of a window-server dictionary that the owner map reads.
enum class WindowInfoKey { windowNumber, ownerPID };

// The AppKit notifications that tell of a change on the screen: the application's
// NSApplicationDidChangeScreenParametersNotification and the workspace's
// NSWorkspaceActiveSpaceDidChangeNotification, NSWorkspaceDidLaunchApplicationNotification and
// NSWorkspaceDidTerminateApplicationNotification.
enum class WorkspaceNotification {
    screenParametersChanged,
    activeSpaceChanged,
    applicationLaunched,
    applicationTerminated,
};

class MacPlatform {
public:
    virtual ~MacPlatform() = default;

    // Process and running applications (AppKit).
    virtual ProcessID currentProcessIdentifier() = 0;
    virtual std::vector<ApplicationHandle> runningApplications() = 0;
    virtual std::int64_t activationPolicy(ApplicationHandle application) = 0;
    virtual ProcessID processIdentifier(ApplicationHandle application) = 0;
    virtual bool isTerminated(ApplicationHandle application) = 0;
    virtual std::optional<std::string> bundleIdentifier(ApplicationHandle application) = 0;
    // Observes the four notifications, each delivered to `handler` on the main queue, in place
    // of any observer set before; a null handler removes them. A notification already under way
    // may still reach the handler it was meant for, so the handler owns what it touches.
    virtual void observeWorkspace(std::function<void(WorkspaceNotification)> handler) = 0;

    // Accessibility.
    virtual bool isProcessTrusted() = 0;
    virtual PlatformRef createApplicationElement(ProcessID pid) = 0;
    virtual AXErrorCode setMessagingTimeout(PlatformRef element, float seconds) = 0;
    // On success `value` receives a reference the caller owns (possibly null).
    virtual AXErrorCode copyAttributeValue(PlatformRef element, const std::string& attribute,
                                           PlatformRef& value) = 0;
    virtual AXErrorCode setAttributeValue(PlatformRef element, const std::string& attribute,
                                          PlatformRef value) = 0;
    // Performs an action of the element, "AXRaise" for a window.
    virtual AXErrorCode performAction(PlatformRef element, const std::string& action) = 0;
    // Looked up in every image loaded into the process.
    virtual FunctionAddress findFunction(const std::string& name) = 0;
    // Calls the private window-number function found at `function`.
    virtual AXErrorCode getWindowNumber(FunctionAddress function, PlatformRef element,
                                        WindowNumber& number) = 0;

    // Values. `value` is never null here.
    virtual ValueKind kindOf(PlatformRef value) = 0;
    virtual std::optional<std::string> textValue(PlatformRef text) = 0; // absent: no UTF-8 form
    virtual bool booleanValue(PlatformRef boolean) = 0;
    // False when the number has no exact 64-bit integer form.
    virtual bool integerValue(PlatformRef number, std::int64_t& value) = 0;
    virtual std::size_t arrayCount(PlatformRef array) = 0;
    virtual PlatformRef arrayElement(PlatformRef array, std::size_t index) = 0;
    virtual std::vector<PlatformRef> dictionaryKeys(PlatformRef dictionary) = 0;
    virtual PlatformRef windowInfoValue(PlatformRef dictionary, WindowInfoKey key) = 0;
    // Accessibility values of the point and size types; false when `value` holds another type.
    virtual bool pointValue(PlatformRef value, Point& point) = 0;
    virtual bool sizeValue(PlatformRef value, Size& size) = 0;
    virtual PlatformRef createPointValue(Point point) = 0;
    virtual PlatformRef createSizeValue(Size size) = 0;
    virtual PlatformRef retain(PlatformRef object) = 0;
    virtual void release(PlatformRef object) = 0;

    // Displays (Core Graphics). `displays` may be null to ask for the count alone.
    virtual CGErrorCode activeDisplayList(std::uint32_t maxDisplays, DisplayID* displays,
                                          std::uint32_t& count) = 0;
    virtual PlatformRef createDisplayUUID(DisplayID display) = 0;
    virtual PlatformRef createUUIDString(PlatformRef uuid) = 0;
    virtual Rect displayBounds(DisplayID display) = 0;

    // The window server's window list: an owned array of dictionaries, or null.
    virtual PlatformRef copyWindowList(std::uint32_t option, std::uint32_t relativeToWindow) = 0;

    // The kernel value by name; `buffer` may be null to ask for the size alone. 0 is success.
    virtual int sysctlByName(const std::string& name, void* buffer, std::size_t& size) = 0;

    // The private window-number function, found the first time it is wanted and never looked
    // up again, safe from any thread. The real platform exists once per process, so this is
    // process-wide; each simulated desktop stands for a process of its own.
    FunctionAddress windowNumberFunction();

private:
    std::once_flag windowNumberLookup_;
    FunctionAddress windowNumberFunction_ = FunctionAddress::null;
};

} // namespace kelvane
