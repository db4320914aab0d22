// The script and the record of the simulated desktop: scripting helpers, the call log and its
// hooks.
#include "kelvane/mac/simulated_mac_desktop.hpp"

#include "simulated_objects.hpp"

#include <stdexcept>
#include <utility>

namespace kelvane {

// A second call for the same attribute replaces the first reading. Returning the window lets
// several overrides be chained.
SimulatedWindow& SimulatedWindow::set(const std::string& attribute, SimulatedReading reading) {
    overrides.insert_or_assign(attribute, std::move(reading));
    return *this;
}

SimulatedWindow& SimulatedApplication::addWindow(std::string title, Rect frame,
                                                 std::optional<WindowNumber> number) {
    SimulatedWindow window;
    window.title = std::move(title);
    window.frame = frame;
    window.number = number;
    windows.push_back(std::move(window));
    return windows.back();
}

// The result is left out, so tests compare only the call: arguments "a" and "b" of f give "f(a,
// b)", and no arguments give "f()".
std::string SimulatedCall::text() const {
    std::string text = function + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        text += (i == 0 ? "" : ", ") + arguments[i];
    }
    return text + ")";
}

SimulatedMacDesktop::SimulatedMacDesktop() : objects_(std::make_unique<SimulatedObjects>()) {
    setBootSession("5D2F8A31-6C4B-4E07-9A1E-3B7C9D0E2F46");
}

SimulatedMacDesktop::~SimulatedMacDesktop() = default;

SimulatedApplication& SimulatedMacDesktop::addApplication(std::optional<std::string> bundleID,
                                                          ProcessID pid) {
    SimulatedApplication application;
    application.bundleID = std::move(bundleID);
    application.pid = pid;
    applications.push_back(std::move(application));
    return applications.back();
}

SimulatedDisplay& SimulatedMacDesktop::addDisplay(DisplayID id, std::optional<std::string> uuid,
                                                  Rect bounds) {
    displays.push_back(SimulatedDisplay{id, std::move(uuid), bounds});
    return displays.back();
}

void SimulatedMacDesktop::setBootSession(const std::string& text) {
    // Appending the character '\0' makes the NUL part of the stored bytes, so a UUID text of 36
    // characters is held as 37 bytes.
    kernelValues.insert_or_assign("kern.bootsessionuuid", text + '\0');
}

// The first match in list order wins when two applications share a pid, and terminated
// applications are found too, so callers check for that themselves.
SimulatedApplication* SimulatedMacDesktop::application(ProcessID pid) {
    for (SimulatedApplication& application : applications) {
        if (application.pid == pid) {
            return &application;
        }
    }
    return nullptr;
}

SimulatedWindow& SimulatedMacDesktop::window(ProcessID pid, std::size_t index) {
    SimulatedApplication* app = application(pid);
    if (app == nullptr) {
        throw std::out_of_range("no simulated application with pid " + std::to_string(pid));
    }
    // at() throws std::out_of_range for a bad index, the same exception as for an unknown pid.
    return app->windows.at(index);
}

void SimulatedMacDesktop::onCall(std::string function, std::size_t occurrence,
                                 std::function<void()> action) {
    hooks_.push_back(Hook{std::move(function), occurrence, std::move(action)});
}

std::size_t SimulatedMacDesktop::record(std::string function, std::vector<std::string> arguments) {
    // The actions are copied out so that they can run after the lock is released. An action may
    // call the desktop again or add hooks, which would otherwise lock logMutex_ twice or change
    // hooks_ during the loop.
    std::vector<std::function<void()>> due;
    std::size_t entry = 0;
    {
        const std::lock_guard lock(logMutex_);
        const std::size_t occurrence = ++callCounts_[function];
        for (const Hook& hook : hooks_) {
            // The match is on the exact count: a hook for occurrence 2 runs at the second call and
            // not at the third.
            if (hook.function == function && hook.occurrence == occurrence) {
                due.push_back(hook.action);
            }
        }
        // The entry is added before the hooks run, so calls made by a hook appear after the call
        // that triggered it.
        log_.push_back(SimulatedCall{std::move(function), std::move(arguments), {}});
        entry = log_.size() - 1;
    }
    for (const auto& action : due) {
        action();
    }
    return entry;
}

// The entry is an index into log_ as record returned it, so it holds only as long as the log is
// not cleared in between.
void SimulatedMacDesktop::noteResult(std::size_t entry, std::string result) {
    const std::lock_guard lock(logMutex_);
    log_[entry].result = std::move(result);
}

std::vector<SimulatedCall> SimulatedMacDesktop::log() const {
    const std::lock_guard lock(logMutex_);
    return log_;
}

std::vector<std::string> SimulatedMacDesktop::calls() const {
    std::vector<std::string> texts;
    // log() returns a copy taken under the lock, so the texts are built without holding it.
    for (const SimulatedCall& call : log()) {
        texts.push_back(call.text());
    }
    return texts;
}

std::vector<std::string> SimulatedMacDesktop::callsTo(std::string_view function) const {
    std::vector<std::string> texts;
    for (const SimulatedCall& call : log()) {
        if (call.function == function) {
            texts.push_back(call.text());
        }
    }
    return texts;
}

std::size_t SimulatedMacDesktop::count(std::string_view function) const {
    const std::lock_guard lock(logMutex_);
    const auto found = callCounts_.find(function);
    return found == callCounts_.end() ? 0 : found->second;
}

// Counting starts again from 1 as well, while the hooks stay: a hook for the first call of a
// function will run again at the next call after clearing.
void SimulatedMacDesktop::clearLog() {
    const std::lock_guard lock(logMutex_);
    log_.clear();
    callCounts_.clear();
}

std::vector<std::string> SimulatedMacDesktop::faults() const {
    return objects_->faults;
}

std::size_t SimulatedMacDesktop::liveReferences() const {
    return objects_->callerReferences();
}

std::string SimulatedMacDesktop::nameOf(PlatformRef ref) const {
    return objects_->name(ref);
}

} // namespace kelvane
