/*
 * Plays a window system out of lists held in memory and records what is asked of it. The ids that
 * windows() gives out are positions in its latest listing, and listed_ turns them back into
 * handles, which are indices into windowList. Moves and restacks by id therefore need a listing
 * first and refer to the newest one. Each request is logged before its effect is decided, so the
 * logs also hold requests that changed nothing.
 */
#include "kelvane/scripted_window_system.hpp"

#include <algorithm>
#include <utility>

namespace kelvane {

// The handle is an index, so it holds only while no earlier window is taken out of windowList.
std::size_t ScriptedWindowSystem::addWindow(Window window) {
    windowList.push_back(std::move(window));
    return windowList.size() - 1;
}

std::size_t ScriptedWindowSystem::addWindow(std::string bundleID, ProcessID pid,
                                            std::optional<WindowNumber> windowNumber,
                                            std::string title, Rect frame) {
    Window window;
    window.bundleID = std::move(bundleID);
    window.pid = pid;
    window.windowNumber = windowNumber;
    window.title = std::move(title);
    window.frame = frame;
    return addWindow(std::move(window));
}

// Finds closed windows too, so the caller has to test exists. A window without a number never
// matches, and among equal numbers the first wins.
ScriptedWindowSystem::Window* ScriptedWindowSystem::windowNumbered(WindowNumber number) {
    for (Window& window : windowList) {
        if (window.windowNumber == number) {
            return &window;
        }
    }
    return nullptr;
}

void ScriptedWindowSystem::addDisplay(std::string uuid, Rect frame) {
    displayList.push_back(DisplayInfo{std::move(uuid), frame});
}

// Removes every display with this uuid and answers whether there was one.
bool ScriptedWindowSystem::removeDisplay(const std::string& uuid) {
    return std::erase_if(displayList, [&](const DisplayInfo& d) { return d.uuid == uuid; }) > 0;
}

DisplayInfo* ScriptedWindowSystem::display(const std::string& uuid) {
    for (DisplayInfo& display : displayList) {
        if (display.uuid == uuid) {
            return &display;
        }
    }
    return nullptr;
}

std::vector<DisplayInfo> ScriptedWindowSystem::displays() {
    ++displaysCalls;
    return displayList;
}

std::vector<LiveWindow> ScriptedWindowSystem::windows() {
    ++windowsCalls;
    // Ids from the previous listing lapse here: the same number may now stand for another window.
    listed_.clear();
    std::vector<LiveWindow> result;
    for (std::size_t handle = 0; handle < windowList.size(); ++handle) {
        const Window& w = windowList[handle];
        // A window passes when no current desktop is set, when it has no desktop of its own, or
        // when it is on all of them.
        const bool onCurrentDesktop = !currentDesktop || !w.desktop || *w.desktop == allDesktops ||
                                      *w.desktop == *currentDesktop;
        if (!w.exists || !w.visible || !onCurrentDesktop) {
            continue;
        }
        // Added before the id is taken from the size, so ids start at 1. If the second of three
        // windows is hidden, listed_ becomes {0, 2} and the third window gets id 2.
        listed_.push_back(handle);
        result.push_back(LiveWindow{static_cast<std::int64_t>(listed_.size()), w.bundleID, w.pid,
                                    w.windowNumber, w.title, w.frame, w.maximized, w.desktop,
                                    w.stacking});
    }
    return result;
}

void ScriptedWindowSystem::move(std::int64_t windowID, const Rect& frame) {
    place(windowID, frame, std::nullopt);
}

void ScriptedWindowSystem::moveMaximized(std::int64_t windowID, const Rect& frame,
                                         Maximized maximized) {
    place(windowID, frame, maximized);
}

void ScriptedWindowSystem::place(std::int64_t windowID, const Rect& frame,
                                 std::optional<Maximized> maximized) {
    moves.push_back(WindowMove{windowID, frame, maximized});
    // The test for ids below 1 comes first because a negative id would become a huge number in the
    // cast.
    if (windowID < 1 || static_cast<std::size_t>(windowID) > listed_.size()) {
        ++ignoredMoves;
        return;
    }
    Window& w = windowList[listed_[static_cast<std::size_t>(windowID - 1)]];
    // A window closed since the listing can no longer be moved, as on a real desktop.
    if (!w.exists) {
        ++ignoredMoves;
        return;
    }
    // A window that isn't movable keeps its frame, and the request doesn't count as an ignored
    // move.
    if (w.movable) {
        w.frame = frame;
        // A plain move passes no value here, so it also ends a maximized state.
        w.maximized = maximized;
    }
}

// Works by window number instead of listing id, so it also reaches windows the latest listing left
// out.
void ScriptedWindowSystem::moveToDesktop(WindowNumber number, DesktopIndex desktop) {
    desktopMoves.push_back(DesktopMove{number, desktop});
    Window* w = windowNumbered(number);
    if (w != nullptr && w->exists && !w->keepsDesktop) {
        w->desktop = desktop;
    }
}

void ScriptedWindowSystem::restack(const std::vector<std::int64_t>& lowestFirst) {
    restacks.push_back(lowestFirst);
    // Starts from the highest place any window holds, closed ones included, but not below 0. With
    // places 3 and 7 taken, restacking ids {2, 1} gives id 2 place 8 and id 1 place 9.
    StackingPlace top = 0;
    for (const Window& w : windowList) {
        top = std::max(top, w.stacking.value_or(0));
    }
    for (const std::int64_t id : lowestFirst) {
        if (id < 1 || static_cast<std::size_t>(id) > listed_.size()) {
            continue;
        }
        Window& w = windowList[listed_[static_cast<std::size_t>(id - 1)]];
        if (w.exists) {
            w.stacking = ++top;
        }
    }
}

std::vector<std::size_t> ScriptedWindowSystem::stackingOrder() const {
    std::vector<std::size_t> handles;
    for (std::size_t handle = 0; handle < windowList.size(); ++handle) {
        if (windowList[handle].stacking) {
            handles.push_back(handle);
        }
    }
    // Only handles with a place were collected, so the dereference is valid. Equal places keep the
    // order of windowList.
    std::stable_sort(handles.begin(), handles.end(), [&](std::size_t a, std::size_t b) {
        return *windowList[a].stacking < *windowList[b].stacking;
    });
    return handles;
}

OwnerMap ScriptedWindowSystem::windowOwners() {
    ++ownersCalls;
    // An existing window overrides an extra owner with the same number. Hidden windows and those
    // on other desktops count as well, though windows() leaves them out.
    OwnerMap owners = extraOwners;
    for (const Window& w : windowList) {
        if (w.exists && w.windowNumber) {
            owners.insert_or_assign(*w.windowNumber, w.pid);
        }
    }
    return owners;
}

std::string ScriptedWindowSystem::bootSession() {
    ++bootSessionCalls;
    return session;
}

void ScriptedWindowSystem::dispatchEvents(WindowSystemObserver& observer) {
    // With nothing to report, the observer isn't called and the dispatch isn't counted as told.
    if (const WindowSystemChanges changes = events_.take(); changes.any()) {
        observer.windowSystemChanged(changes);
        ++toldDispatches;
    }
}

} // namespace kelvane
