// A scripted Mac desktop behind the MacPlatform seam: running applications and their windows,
// displays, the window server's list and kernel values, all plain fields a test sets, and the
// workspace notifications a test posts. Every
// call that crosses the seam is logged in order, and every reference it hands out is counted,
// so tests can check which calls were made, in which order, and that nothing leaked.
#pragma once

#include "kelvane/mac/mac_platform.hpp"
#include "kelvane/mac/simulated_value.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class SimulatedObjects;

struct SimulatedWindow {
    std::string title;
    Rect frame;
    // What the private window-number function gives; absent: the function fails for it.
    std::optional<WindowNumber> number;
    std::string subrole = "AXStandardWindow";
    bool minimized = false;
    bool fullScreen = false;
    bool onCurrentSpace = true; // windows on other Spaces are not in the application's list
    bool movable = true;        // an immovable window refuses every write
    bool closed = false;        // gone from the application and the window server

    // Replaces what reading `attribute` gives, whatever the fields above say.
    SimulatedWindow& set(const std::string& attribute, SimulatedReading reading);
    std::map<std::string, SimulatedReading> overrides;
};

struct SimulatedApplication {
    std::optional<std::string> bundleID;
    ProcessID pid = 0;
    std::int64_t activationPolicy = activationPolicyRegular;
    bool terminated = false;
    // How long the application takes to answer each Accessibility request. A request whose
    // element has a shorter messaging timeout fails after the timeout.
    double answerSeconds = 0;
    // Replaces the answer to "AXWindows" (by default the windows on the current Space).
    std::optional<SimulatedReading> windowsReading;
    std::vector<SimulatedWindow> windows;

    SimulatedWindow& addWindow(std::string title, Rect frame,
                               std::optional<WindowNumber> number = std::nullopt);
};

struct SimulatedDisplay {
    DisplayID id = 0;
    std::optional<std::string> uuid; // absent: the display has no UUID
    Rect bounds;
    bool uuidWithoutText = false; // the UUID exists but cannot be turned into text
};

// An entry of the window server's list beyond the applications' windows.
struct SimulatedWindowServerEntry {
    SimulatedValue info = SimulatedValue::other();
    bool onScreen = false;
    bool desktopElement = false;
};

// One call across the seam: the method, its arguments and what it gave, as text.
struct SimulatedCall {
    std::string function;
    std::vector<std::string> arguments;
    std::string result;

    std::string text() const; // "function(argument, argument)"
};

class SimulatedMacDesktop final : public MacPlatform {
public:
    // The messaging timeout an element has until one is set.
    static constexpr float defaultMessagingTimeout = 6.0f;

    SimulatedMacDesktop();
    ~SimulatedMacDesktop() override;

    // The process the window system runs in.
    ProcessID ownPID = 100;
    bool trusted = true;

    std::vector<SimulatedApplication> applications; // in the order the workspace lists them
    bool hasWindowNumberFunction = true;
    bool pointCreationFails = false;
    bool sizeCreationFails = false;

    std::vector<SimulatedDisplay> displays;           // in active display list order
    CGErrorCode displayCountResult = cgSuccess;       // the query for the number of displays
    CGErrorCode displayListResult = cgSuccess;        // the query that fills the list
    std::optional<std::uint32_t> listedCountOverride; // what the filling query reports

    // The window server's front-to-back order of the windows on screen, by number; those left
    // out follow in application order. "AXRaise" brings a window in front of the other windows
    // of its application, and no further.
    std::vector<WindowNumber> frontToBack;
    // Windows that refuse "AXRaise".
    std::vector<WindowNumber> refusingRaise;

    bool windowListUnavailable = false;
    std::optional<SimulatedValue> windowListOverride; // replaces the whole window-server list
    std::vector<SimulatedWindowServerEntry> windowServerEntries; // after the applications' windows

    std::map<std::string, std::string> kernelValues; // bytes as the kernel holds them
    int kernelSizeQueryResult = 0;
    int kernelReadResult = 0;
    std::optional<std::size_t> kernelReportedSize; // what the size query reports

    // Scripting helpers; references stay valid until the next helper adds to the same list.
    SimulatedApplication& addApplication(std::optional<std::string> bundleID, ProcessID pid);
    SimulatedDisplay& addDisplay(DisplayID id, std::optional<std::string> uuid, Rect bounds);
    void setBootSession(const std::string& text); // stored with its NUL, as the kernel does
    SimulatedApplication* application(ProcessID pid);
    SimulatedWindow& window(ProcessID pid, std::size_t index);

    // Delivers `notification` to the handler observing now, as AppKit's main queue would;
    // nothing while none observes. From any thread.
    void postNotification(WorkspaceNotification notification);
    // The same delivery as the main queue holds it once under way: bound to the handler
    // observing now, run when the caller says, even after that handler was removed.
    std::function<void()> deliveryOf(WorkspaceNotification notification);

    // Runs `action` just before the `occurrence`-th call (from 1) of `function`.
    void onCall(std::string function, std::size_t occurrence, std::function<void()> action);

    // What happened.
    std::vector<SimulatedCall> log() const;
    std::vector<std::string> calls() const; // texts, in order
    std::vector<std::string> callsTo(std::string_view function) const;
    std::size_t count(std::string_view function) const;
    void clearLog();
    std::vector<std::string> faults() const; // misuse of references
    std::size_t liveReferences() const;      // handed to the caller and not released yet
    std::string describe(PlatformRef ref);   // what a reference holds, e.g. size(800, 600)
    double waitedSeconds = 0;                // time spent waiting for applications to answer

    // MacPlatform.
    ProcessID currentProcessIdentifier() override;
    std::vector<ApplicationHandle> runningApplications() override;
    std::int64_t activationPolicy(ApplicationHandle application) override;
    ProcessID processIdentifier(ApplicationHandle application) override;
    bool isTerminated(ApplicationHandle application) override;
    std::optional<std::string> bundleIdentifier(ApplicationHandle application) override;
    void observeWorkspace(std::function<void(WorkspaceNotification)> handler) override;
    bool isProcessTrusted() override;
    PlatformRef createApplicationElement(ProcessID pid) override;
    AXErrorCode setMessagingTimeout(PlatformRef element, float seconds) override;
    AXErrorCode copyAttributeValue(PlatformRef element, const std::string& attribute,
                                   PlatformRef& value) override;
    AXErrorCode setAttributeValue(PlatformRef element, const std::string& attribute,
                                  PlatformRef value) override;
    AXErrorCode performAction(PlatformRef element, const std::string& action) override;
    FunctionAddress findFunction(const std::string& name) override;
    AXErrorCode getWindowNumber(FunctionAddress function, PlatformRef element,
                                WindowNumber& number) override;
    ValueKind kindOf(PlatformRef value) override;
    std::optional<std::string> textValue(PlatformRef text) override;
    bool booleanValue(PlatformRef boolean) override;
    bool integerValue(PlatformRef number, std::int64_t& value) override;
    std::size_t arrayCount(PlatformRef array) override;
    PlatformRef arrayElement(PlatformRef array, std::size_t index) override;
    std::vector<PlatformRef> dictionaryKeys(PlatformRef dictionary) override;
    PlatformRef windowInfoValue(PlatformRef dictionary, WindowInfoKey key) override;
    bool pointValue(PlatformRef value, Point& point) override;
    bool sizeValue(PlatformRef value, Size& size) override;
    PlatformRef createPointValue(Point point) override;
    PlatformRef createSizeValue(Size size) override;
    PlatformRef retain(PlatformRef object) override;
    void release(PlatformRef object) override;
    CGErrorCode activeDisplayList(std::uint32_t maxDisplays, DisplayID* list,
                                  std::uint32_t& count) override;
    PlatformRef createDisplayUUID(DisplayID display) override;
    PlatformRef createUUIDString(PlatformRef uuid) override;
    Rect displayBounds(DisplayID display) override;
    PlatformRef copyWindowList(std::uint32_t option, std::uint32_t relativeToWindow) override;
    int sysctlByName(const std::string& name, void* buffer, std::size_t& size) override;

private:
    struct Hook {
        std::string function;
        std::size_t occurrence;
        std::function<void()> action;
    };

    // Logs the call and runs the hooks due before it; returns the entry to note a result in.
    std::size_t record(std::string function, std::vector<std::string> arguments);
    void noteResult(std::size_t entry, std::string result);
    std::string nameOf(PlatformRef ref) const;
    SimulatedApplication* applicationAt(ApplicationHandle application, const char* use);
    SimulatedWindow* windowOf(PlatformRef element, const std::string& use);
    // Whether the application answers within the element's timeout; adds the time waited.
    bool answers(const SimulatedApplication& application, float timeout);
    SimulatedReading windowReading(const SimulatedWindow& window,
                                   const std::string& attribute) const;
    SimulatedValue windowServerList(std::uint32_t option) const;
    // The numbers of the windows on screen, front to back.
    std::vector<WindowNumber> onScreenOrder() const;
    // Moves the window in front of the other windows of its application in frontToBack.
    void raiseWithinApplication(ProcessID pid, WindowNumber number);

    std::unique_ptr<SimulatedObjects> objects_;
    std::vector<std::size_t> running_; // applications indices of the latest snapshot, by handle
    mutable std::mutex logMutex_;      // the window-number lookup may come from several threads
    std::vector<SimulatedCall> log_;
    std::map<std::string, std::size_t, std::less<>> callCounts_;
    std::vector<Hook> hooks_;
    mutable std::mutex observerMutex_; // notifications may be posted from any thread
    std::function<void(WorkspaceNotification)> workspaceObserver_;
};

} // namespace kelvane
