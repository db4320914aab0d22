// The Core Graphics and kernel side of the simulated desktop: displays, the window server's
// window list and kernel values.
#include "kelvane/mac/simulated_mac_desktop.hpp"

#include "simulated_objects.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kelvane {

// One call serves both steps of a count-then-fill query. A null list asks for the total and
// ignores maxDisplays; a real list is filled up to maxDisplays. Each step has its own result code,
// so either can be made to fail alone, and a failure leaves count and list as they were.
CGErrorCode SimulatedMacDesktop::activeDisplayList(std::uint32_t maxDisplays, DisplayID* list,
                                                   std::uint32_t& count) {
    record("activeDisplayList", {std::to_string(maxDisplays), list ? "list" : "null"});
    if (list == nullptr) {
        if (displayCountResult != cgSuccess) {
            return displayCountResult;
        }
        count = static_cast<std::uint32_t>(displays.size());
        return cgSuccess;
    }
    if (displayListResult != cgSuccess) {
        return displayListResult;
    }
    const std::size_t filled = std::min<std::size_t>(maxDisplays, displays.size());
    for (std::size_t i = 0; i < filled; ++i) {
        list[i] = displays[i].id;
    }
    // The override lets the reported count differ from the number of ids written, so a caller must
    // bound its reads by its own buffer. With three displays and room for two, list gets two ids
    // and count is 2 unless overridden.
    count = listedCountOverride.value_or(static_cast<std::uint32_t>(filled));
    return cgSuccess;
}

// The textless flag travels with the new object, so a UUID without a text form fails only later,
// in createUUIDString. An unknown display, or one without a uuid, gives null and no fault.
// Otherwise the caller owns one reference and must release it.
PlatformRef SimulatedMacDesktop::createDisplayUUID(DisplayID display) {
    const std::size_t entry = record("createDisplayUUID", {std::to_string(display)});
    PlatformRef uuid = PlatformRef::null;
    for (const SimulatedDisplay& d : displays) {
        if (d.id == display && d.uuid) {
            SimulatedObjects::Object object;
            object.type = SimulatedObjects::Type::uuid;
            object.value = SimulatedValue::text(*d.uuid);
            object.textless = d.uuidWithoutText;
            uuid = objects_->create(std::move(object));
            break;
        }
    }
    noteResult(entry, nameOf(uuid));
    return uuid;
}

// A dead or wrong reference is misuse and leaves a fault; a textless UUID is an expected outcome
// and just gives null. The text is a new object with its own reference, so UUID and text are
// released separately.
PlatformRef SimulatedMacDesktop::createUUIDString(PlatformRef uuid) {
    const std::size_t entry = record("createUUIDString", {nameOf(uuid)});
    const SimulatedObjects::Object* object = objects_->find(uuid, "createUUIDString");
    if (object == nullptr) {
        return PlatformRef::null;
    }
    if (object->type != SimulatedObjects::Type::uuid) {
        objects_->faults.push_back("createUUIDString of " + nameOf(uuid) + ", which is no UUID");
        return PlatformRef::null;
    }
    const PlatformRef text =
        object->textless ? PlatformRef::null : objects_->createValue(object->value, 0);
    noteResult(entry, nameOf(text));
    return text;
}

Rect SimulatedMacDesktop::displayBounds(DisplayID display) {
    record("displayBounds", {std::to_string(display)});
    for (const SimulatedDisplay& d : displays) {
        if (d.id == display) {
            return d.bounds;
        }
    }
    return Rect();
}

// Application windows count only while open and numbered, in an application that has not
// terminated. The desktop option affects just the extra windowServerEntries, since application
// windows carry no such mark.
SimulatedValue SimulatedMacDesktop::windowServerList(std::uint32_t option) const {
    const bool onScreenOnly = (option & windowListOptionOnScreenOnly) != 0;
    const bool withoutDesktop = (option & windowListExcludeDesktopElements) != 0;
    std::vector<SimulatedValue> entries;
    std::vector<std::pair<WindowNumber, ProcessID>> windows;
    for (const SimulatedApplication& app : applications) {
        if (app.terminated) {
            continue;
        }
        for (const SimulatedWindow& w : app.windows) {
            const bool onScreen = w.onCurrentSpace && !w.minimized;
            if (w.closed || !w.number || (onScreenOnly && !onScreen)) {
                continue;
            }
            windows.emplace_back(*w.number, app.pid);
        }
    }
    // On screen only, the list runs front to back, as the window server gives it.
    if (onScreenOnly) {
        // onScreenOrder holds every numbered window, so each lookup below finds a place. With
        // order 5, 3 and windows gathered as 3, 5, the list becomes 5, 3. The extra entries are
        // appended after the sort and so stay behind.
        const std::vector<WindowNumber> order = onScreenOrder();
        std::stable_sort(windows.begin(), windows.end(), [&](const auto& a, const auto& b) {
            return std::find(order.begin(), order.end(), a.first) <
                   std::find(order.begin(), order.end(), b.first);
        });
    }
    entries.reserve(windows.size() + windowServerEntries.size());
    for (const auto& [number, pid] : windows) {
        entries.push_back(SimulatedValue::windowInfo(number, pid));
    }
    for (const SimulatedWindowServerEntry& entry : windowServerEntries) {
        if ((onScreenOnly && !entry.onScreen) || (withoutDesktop && entry.desktopElement)) {
            continue;
        }
        entries.push_back(entry.info);
    }
    return SimulatedValue::array(std::move(entries));
}

// Numbered windows that frontToBack lacks go behind it in application order. With frontToBack 7
// and windows 5, 7, 9 the result is 7, 5, 9. Minimized and closed windows are kept here;
// windowServerList filters them.
std::vector<WindowNumber> SimulatedMacDesktop::onScreenOrder() const {
    std::vector<WindowNumber> order = frontToBack;
    for (const SimulatedApplication& app : applications) {
        for (const SimulatedWindow& w : app.windows) {
            if (w.number && std::find(order.begin(), order.end(), *w.number) == order.end()) {
                order.push_back(*w.number);
            }
        }
    }
    return order;
}

void SimulatedMacDesktop::raiseWithinApplication(ProcessID pid, WindowNumber number) {
    std::vector<WindowNumber> order = onScreenOrder();
    const SimulatedApplication* app = application(pid);
    const auto isOwn = [&](WindowNumber n) {
        return std::any_of(app->windows.begin(), app->windows.end(),
                           [&](const SimulatedWindow& w) { return w.number == n; });
    };
    std::erase(order, number);
    const auto firstOwn = std::find_if(order.begin(), order.end(), isOwn);
    order.insert(firstOwn, number);
    frontToBack = std::move(order);
}

// The caller owns the list. An override replaces the whole computed list, options included, and
// relativeToWindow is only recorded.
PlatformRef SimulatedMacDesktop::copyWindowList(std::uint32_t option,
                                                std::uint32_t relativeToWindow) {
    const std::size_t entry =
        record("copyWindowList", {std::to_string(option), std::to_string(relativeToWindow)});
    PlatformRef list = PlatformRef::null;
    if (!windowListUnavailable) {
        list = objects_->createValue(windowListOverride.value_or(windowServerList(option)), 0);
    }
    noteResult(entry, nameOf(list));
    return list;
}

// size works both ways: with a buffer it brings the capacity in and takes the bytes written out.
// An unknown name fails in both modes.
int SimulatedMacDesktop::sysctlByName(const std::string& name, void* buffer, std::size_t& size) {
    record("sysctlByName", {name, buffer ? std::to_string(size) : "null"});
    const auto found = kernelValues.find(name);
    if (found == kernelValues.end()) {
        return -1;
    }
    const std::string& bytes = found->second;
    if (buffer == nullptr) {
        if (kernelSizeQueryResult != 0) {
            return kernelSizeQueryResult;
        }
        // A reported size below the real one makes the following read fail as too small; a larger
        // one leaves unused room that the final size reveals.
        size = kernelReportedSize.value_or(bytes.size());
        return 0;
    }
    if (kernelReadResult != 0) {
        return kernelReadResult;
    }
    if (size < bytes.size()) {
        return -1; // the kernel's ENOMEM: the buffer is too small
    }
    std::memcpy(buffer, bytes.data(), bytes.size());
    size = bytes.size();
    return 0;
}

} // namespace kelvane
