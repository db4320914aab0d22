// The AppKit and Accessibility side of the simulated desktop: the process, running
// applications, application and window elements, attribute reads and writes, actions, and the
// private window-number function.
#include "kelvane/mac/simulated_mac_desktop.hpp"

#include "simulated_objects.hpp"

#include <algorithm>
#include <charconv>
#include <utility>

namespace kelvane {

namespace {

// Where the simulated private window-number function lives.
constexpr auto windowNumberAddress = static_cast<FunctionAddress>(0x5A17);

// The float overload of to_chars writes the shortest text that reads back as the same float, so
// 0.25 is logged as "0.25" and 6.0f as "6". Widening to double first would show 0.1f with its
// rounding digits.
std::string formatTimeout(float seconds) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

} // namespace

// Process and running applications.

ProcessID SimulatedMacDesktop::currentProcessIdentifier() {
    record("currentProcessIdentifier", {});
    return ownPID;
}

// A handle is a position in running_, which in turn holds an index into applications. Each call
// rebuilds running_, so applicationAt resolves handles against the latest snapshot only. An
// application appended afterwards gets no handle until the next call.
std::vector<ApplicationHandle> SimulatedMacDesktop::runningApplications() {
    // Recording comes first because it runs the due hooks: an application that a hook adds here is
    // already part of this snapshot.
    record("runningApplications", {});
    running_.clear();
    std::vector<ApplicationHandle> handles;
    for (std::size_t i = 0; i < applications.size(); ++i) {
        running_.push_back(i);
        handles.push_back(static_cast<ApplicationHandle>(i));
    }
    return handles;
}

SimulatedApplication* SimulatedMacDesktop::applicationAt(ApplicationHandle application,
                                                         const char* use) {
    const auto handle = static_cast<std::size_t>(application);
    // The first test catches handles beyond the snapshot, the second those whose application has
    // since been removed from the end of the list. With three applications in the snapshot, handle
    // 3 fails the first; handle 2 fails the second once only two remain.
    if (handle >= running_.size() || running_[handle] >= applications.size()) {
        objects_->faults.push_back(std::string(use) + " of an application handle " +
                                   std::to_string(handle) + " the workspace did not give");
        return nullptr;
    }
    return &applications[running_[handle]];
}

std::int64_t SimulatedMacDesktop::activationPolicy(ApplicationHandle application) {
    record("activationPolicy", {std::to_string(static_cast<std::size_t>(application))});
    const SimulatedApplication* app = applicationAt(application, "activationPolicy");
    // A handle that resolves to nothing is answered as an application that shows no interface. The
    // neighbouring getters likewise answer with pid -1, terminated, or no bundle identifier, and
    // applicationAt has noted the fault.
    return app ? app->activationPolicy : activationPolicyProhibited;
}

ProcessID SimulatedMacDesktop::processIdentifier(ApplicationHandle application) {
    record("processIdentifier", {std::to_string(static_cast<std::size_t>(application))});
    const SimulatedApplication* app = applicationAt(application, "processIdentifier");
    return app ? app->pid : -1;
}

bool SimulatedMacDesktop::isTerminated(ApplicationHandle application) {
    record("isTerminated", {std::to_string(static_cast<std::size_t>(application))});
    const SimulatedApplication* app = applicationAt(application, "isTerminated");
    return app ? app->terminated : true;
}

std::optional<std::string> SimulatedMacDesktop::bundleIdentifier(ApplicationHandle application) {
    record("bundleIdentifier", {std::to_string(static_cast<std::size_t>(application))});
    const SimulatedApplication* app = applicationAt(application, "bundleIdentifier");
    return app ? app->bundleID : std::nullopt;
}

// Accessibility.

bool SimulatedMacDesktop::isProcessTrusted() {
    record("isProcessTrusted", {});
    return trusted;
}

// The pid is not checked here: an element is made even when no application has it. That shows only
// at the first attribute read, which gives axErrorInvalidUIElement.
PlatformRef SimulatedMacDesktop::createApplicationElement(ProcessID pid) {
    const std::size_t entry = record("createApplicationElement", {std::to_string(pid)});
    SimulatedObjects::Object object;
    object.type = SimulatedObjects::Type::applicationElement;
    object.pid = pid;
    const PlatformRef element = objects_->create(std::move(object));
    noteResult(entry, nameOf(element));
    return element;
}

AXErrorCode SimulatedMacDesktop::setMessagingTimeout(PlatformRef element, float seconds) {
    record("setMessagingTimeout", {nameOf(element), formatTimeout(seconds)});
    SimulatedObjects::Object* object = objects_->find(element, "setMessagingTimeout");
    // Values and UUIDs take no timeout, and neither does a negative number. Zero is accepted, and
    // answers() then goes back to defaultMessagingTimeout.
    if (object == nullptr || object->type == SimulatedObjects::Type::value ||
        object->type == SimulatedObjects::Type::uuid || seconds < 0) {
        return axErrorIllegalArgument;
    }
    object->messagingTimeout = seconds;
    return axSuccess;
}

// No real time passes; the wait is only added to waitedSeconds. With answerSeconds 2 and a timeout
// of 0.5 the request fails and adds 0.5; with a timeout of 0 the limit is 6, so it succeeds and
// adds 2. An answer that takes exactly the limit still succeeds.
bool SimulatedMacDesktop::answers(const SimulatedApplication& application, float timeout) {
    const double limit = timeout > 0 ? timeout : defaultMessagingTimeout;
    if (application.answerSeconds > limit) {
        waitedSeconds += limit;
        return false;
    }
    waitedSeconds += application.answerSeconds;
    return true;
}

// Resolves an element to its window through the pid and index the element carries, on every use,
// so closing a window or ending its application takes effect at once for elements already handed
// out. The pointer leads into the application's windows vector and must not be kept across a
// change to it.
SimulatedWindow* SimulatedMacDesktop::windowOf(PlatformRef element, const std::string& use) {
    SimulatedObjects::Object* object = objects_->find(element, use);
    if (object == nullptr) {
        return nullptr;
    }
    if (object->type != SimulatedObjects::Type::windowElement) {
        objects_->faults.push_back(use + " of " + nameOf(element) + ", which is no window");
        return nullptr;
    }
    SimulatedApplication* app = application(object->pid);
    // A window that has gone is an ordinary outcome, so it gives null without adding a fault,
    // unlike the wrong element type above.
    if (app == nullptr || app->terminated || object->window >= app->windows.size() ||
        app->windows[object->window].closed) {
        return nullptr;
    }
    return &app->windows[object->window];
}

SimulatedReading SimulatedMacDesktop::windowReading(const SimulatedWindow& window,
                                                    const std::string& attribute) const {
    // Overrides win over the fields even after a write: if "AXSize" is overridden,
    // setAttributeValue still changes frame.size, but reads keep giving the override.
    if (const auto found = window.overrides.find(attribute); found != window.overrides.end()) {
        return found->second;
    }
    if (attribute == "AXSubrole") {
        return SimulatedValue::text(window.subrole);
    }
    if (attribute == "AXMinimized") {
        return SimulatedValue::boolean(window.minimized);
    }
    if (attribute == "AXFullScreen") {
        return SimulatedValue::boolean(window.fullScreen);
    }
    if (attribute == "AXPosition") {
        return SimulatedValue::point(window.frame.origin.x, window.frame.origin.y);
    }
    if (attribute == "AXSize") {
        return SimulatedValue::size(window.frame.size.width, window.frame.size.height);
    }
    if (attribute == "AXTitle") {
        return SimulatedValue::text(window.title);
    }
    return SimulatedReading::failure(axErrorAttributeUnsupported);
}

// Both element types fill the same optional reading, and the shared end turns it into an error
// code or a new reference. When an error is returned, value is left untouched.
AXErrorCode SimulatedMacDesktop::copyAttributeValue(PlatformRef element,
                                                    const std::string& attribute,
                                                    PlatformRef& value) {
    const std::size_t entry = record("copyAttributeValue", {nameOf(element), attribute});
    const SimulatedObjects::Object* object = objects_->find(element, "copyAttributeValue");
    if (object == nullptr) {
        return axErrorIllegalArgument;
    }
    // The pid goes to createValue along with the reading, because a windowElement value holds only
    // an index and needs its application to identify a window.
    const ProcessID pid = object->pid;
    const float timeout = object->messagingTimeout;
    SimulatedApplication* app = application(pid);
    std::optional<SimulatedReading> reading;
    if (object->type == SimulatedObjects::Type::applicationElement) {
        // A missing or ended application fails at once and adds no waiting time. Only a running
        // one is asked whether it answers, and even an unsupported attribute costs that wait.
        if (app == nullptr || app->terminated) {
            reading = SimulatedReading::failure(axErrorInvalidUIElement);
        } else if (!answers(*app, timeout)) {
            reading = SimulatedReading::failure(axErrorCannotComplete);
        } else if (attribute != "AXWindows") {
            reading = SimulatedReading::failure(axErrorAttributeUnsupported);
        } else if (app->windowsReading) {
            reading = *app->windowsReading;
        } else {
            std::vector<SimulatedValue> windows;
            for (std::size_t i = 0; i < app->windows.size(); ++i) {
                if (!app->windows[i].closed && app->windows[i].onCurrentSpace) {
                    // The index is the position in app->windows, not in the filtered list. With
                    // three windows of which the second is closed, the array holds elements 0 and
                    // 2, so they still resolve to the right windows.
                    windows.push_back(SimulatedValue::windowElement(i));
                }
            }
            reading = SimulatedValue::array(std::move(windows));
        }
    } else if (object->type == SimulatedObjects::Type::windowElement) {
        const SimulatedWindow* window = windowOf(element, "copyAttributeValue");
        if (window == nullptr) {
            // A null window has to be handled before *app is used: windowOf looked up the same
            // pid, so a window that was found proves that app is not null.
            reading = SimulatedReading::failure(axErrorInvalidUIElement);
        } else if (!answers(*app, timeout)) {
            reading = SimulatedReading::failure(axErrorCannotComplete);
        } else {
            reading = windowReading(*window, attribute);
        }
    } else {
        objects_->faults.push_back("copyAttributeValue of " + nameOf(element) +
                                   ", which is no element");
        return axErrorIllegalArgument;
    }
    if (reading->error != axSuccess) {
        noteResult(entry, "error " + std::to_string(reading->error));
        return reading->error;
    }
    // A reading can succeed without a value; the caller then gets axSuccess together with a null
    // reference and has to check for both.
    value = reading->value ? objects_->createValue(*reading->value, pid) : PlatformRef::null;
    noteResult(entry, nameOf(value));
    return axSuccess;
}

AXErrorCode SimulatedMacDesktop::setAttributeValue(PlatformRef element,
                                                   const std::string& attribute,
                                                   PlatformRef value) {
    record("setAttributeValue", {nameOf(element), attribute, nameOf(value)});
    const SimulatedObjects::Object* written = objects_->find(value, "setAttributeValue");
    SimulatedWindow* window = windowOf(element, "setAttributeValue");
    if (written == nullptr || window == nullptr) {
        // When both references are bad, the value's error wins. An element that is not a window
        // ends up as axErrorInvalidUIElement, the same as a window that has gone.
        return written == nullptr ? axErrorIllegalArgument : axErrorInvalidUIElement;
    }
    const SimulatedObjects::Object* owner = objects_->find(element, "setAttributeValue");
    // The application can be dereferenced without a check because windowOf has just found a
    // running one for this pid. The waiting time counts even if the window then refuses the write.
    if (!answers(*application(owner->pid), owner->messagingTimeout)) {
        return axErrorCannotComplete;
    }
    if (!window->movable) {
        return axErrorCannotComplete;
    }
    const SimulatedValue& v = written->value;
    // The attribute and the kind of value must match: writing a size to "AXPosition" falls through
    // to axErrorIllegalArgument, as does writing any attribute other than these two.
    if (attribute == "AXPosition" && v.kind() == SimulatedValue::Kind::point) {
        window->frame.origin = v.pointValue();
        return axSuccess;
    }
    if (attribute == "AXSize" && v.kind() == SimulatedValue::Kind::size) {
        window->frame.size = v.sizeValue();
        return axSuccess;
    }
    return axErrorIllegalArgument;
}

AXErrorCode SimulatedMacDesktop::performAction(PlatformRef element, const std::string& action) {
    record("performAction", {nameOf(element), action});
    SimulatedWindow* window = windowOf(element, "performAction");
    if (window == nullptr) {
        return axErrorInvalidUIElement;
    }
    const SimulatedObjects::Object* owner = objects_->find(element, "performAction");
    if (!answers(*application(owner->pid), owner->messagingTimeout)) {
        return axErrorCannotComplete;
    }
    if (action != "AXRaise") {
        return axErrorIllegalArgument;
    }
    // Raising works by window number, in refusingRaise as well as in frontToBack, so a window
    // without a number cannot be raised and is treated like one that refuses.
    if (!window->number || std::find(refusingRaise.begin(), refusingRaise.end(), *window->number) !=
                               refusingRaise.end()) {
        return axErrorCannotComplete;
    }
    raiseWithinApplication(owner->pid, *window->number);
    return axSuccess;
}

// Only the exact name is found, and only while hasWindowNumberFunction is set. The address is a
// marker that getWindowNumber compares against; it is never called.
FunctionAddress SimulatedMacDesktop::findFunction(const std::string& name) {
    const std::size_t entry = record("findFunction", {name});
    const bool found = hasWindowNumberFunction && name == "_AXUIElementGetWindow";
    noteResult(entry, found ? "found" : "null");
    return found ? windowNumberAddress : FunctionAddress::null;
}

AXErrorCode SimulatedMacDesktop::getWindowNumber(FunctionAddress function, PlatformRef element,
                                                 WindowNumber& number) {
    // The log entry names the element only, not the function address.
    record("getWindowNumber", {nameOf(element)});
    if (function != windowNumberAddress) {
        objects_->faults.push_back("getWindowNumber through an address findFunction did not give");
        return axErrorFailure;
    }
    // Unlike attribute reads, this lookup does not go through answers(), so a slow application
    // neither delays it nor makes it fail, and waitedSeconds stays as it is.
    const SimulatedWindow* window = windowOf(element, "getWindowNumber");
    if (window == nullptr) {
        return axErrorInvalidUIElement;
    }
    // A window scripted without a number fails here although its element is valid, and number
    // keeps what the caller had in it.
    if (!window->number) {
        return axErrorFailure;
    }
    number = *window->number;
    return axSuccess;
}

} // namespace kelvane
