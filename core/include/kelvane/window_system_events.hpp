// The event side of the window-system seam: what a window system tells its owner without being
// asked (the displays, the active desktop or the set of windows changed, or its connection was
// lost), and the small pollable queue the window systems whose news arrive on another thread
// hand it over with.
#pragma once

#include <memory>

namespace kelvane {

// What changed since the window system last told; a burst of events counts once for each thing.
struct WindowSystemChanges {
    bool displays = false;       // displays came, went, moved or changed size
    bool desktop = false;        // the active desktop (Space, workspace) switched
    bool windowsAdded = false;   // applications showed new windows (launched)
    bool windowsRemoved = false; // or windows went (terminated)
    bool connectionLost = false; // the window system lost its server; it connects again itself

    bool any() const {
        return displays || desktop || windowsAdded || windowsRemoved || connectionLost;
    }
    WindowSystemChanges& operator|=(const WindowSystemChanges& other) {
        displays |= other.displays;
        desktop |= other.desktop;
        windowsAdded |= other.windowsAdded;
        windowsRemoved |= other.windowsRemoved;
        connectionLost |= other.connectionLost;
        return *this;
    }
    friend bool operator==(const WindowSystemChanges&, const WindowSystemChanges&) = default;
};

// The owner's side. Told on the thread that makes every other call on the window system, from
// inside WindowSystem::dispatchEvents; it may call the window system again.
class WindowSystemObserver {
public:
    virtual ~WindowSystemObserver() = default;
    virtual void windowSystemChanged(const WindowSystemChanges& changes) = 0;
};

// Changes posted from any thread, taken on the owner's: a descriptor that is readable while
// something is pending, the same one for the queue's life. Posting never blocks.
class WindowSystemEventQueue {
public:
    WindowSystemEventQueue();
    ~WindowSystemEventQueue();

    WindowSystemEventQueue(const WindowSystemEventQueue&) = delete;
    WindowSystemEventQueue& operator=(const WindowSystemEventQueue&) = delete;

    // Adds to what is pending; nothing is posted for no change.
    void post(const WindowSystemChanges& changes);
    // What is pending, and then nothing until the next post; the descriptor is quiet again.
    WindowSystemChanges take();
    // -1 when the system refused a descriptor; the queue still works for a caller that asks.
    int descriptor() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace kelvane
