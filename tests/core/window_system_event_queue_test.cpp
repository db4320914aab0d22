/*
 * Checks how window system changes are gathered and handed over. Posts merge into one pending set,
 * and a descriptor that can be polled stays readable for as long as that set is not empty. Taking
 * the set empties it and clears the descriptor together. The scripted window system is tested one
 * level up: a dispatch passes the merged set to an observer, and a dispatch with nothing pending
 * tells it nothing.
 */
#include "kelvane/scripted_window_system.hpp"
#include "kelvane/window_system_events.hpp"

#include "printers.hpp"

#include <gtest/gtest.h>

#include <poll.h>

#include <thread>
#include <vector>

namespace kelvane {
namespace {

// The zero timeout makes poll return at once, so this samples the descriptor without waiting and
// without consuming what made it readable.
bool readable(int descriptor) {
    pollfd entry{descriptor, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN) != 0;
}

struct Recorder : WindowSystemObserver {
    std::vector<WindowSystemChanges> told;
    void windowSystemChanged(const WindowSystemChanges& changes) override {
        told.push_back(changes);
    }
};

TEST(WindowSystemEventQueue, IsReadableExactlyWhileChangesArePending) {
    WindowSystemEventQueue queue;
    ASSERT_GE(queue.descriptor(), 0);
    EXPECT_FALSE(readable(queue.descriptor()));

    queue.post({}); // no change posts nothing
    EXPECT_FALSE(readable(queue.descriptor()));

    // Posts from other threads fold into one pending set.
    std::thread displays([&] { queue.post({.displays = true}); });
    std::thread windows([&] { queue.post({.windowsAdded = true}); });
    // Both joins come before the checks, so the single take below must see both flags, whichever
    // thread posted first.
    displays.join();
    windows.join();
    EXPECT_TRUE(readable(queue.descriptor()));

    EXPECT_EQ(queue.take(), (WindowSystemChanges{.displays = true, .windowsAdded = true}));
    EXPECT_FALSE(readable(queue.descriptor()));
    EXPECT_FALSE(queue.take().any());

    queue.post({.connectionLost = true});
    EXPECT_TRUE(readable(queue.descriptor()));
    EXPECT_EQ(queue.take(), WindowSystemChanges{.connectionLost = true});
}

TEST(WindowSystemEventQueue, ManyPostsNeverBlockAndTellOnce) {
    WindowSystemEventQueue queue;
    // If each post left its own mark in the descriptor, this many could fill it; one take must
    // also be enough to make it unreadable again.
    for (int i = 0; i < 100000; ++i) {
        queue.post({.desktop = true});
    }
    EXPECT_EQ(queue.take(), WindowSystemChanges{.desktop = true});
    EXPECT_FALSE(readable(queue.descriptor()));
}

TEST(ScriptedWindowSystemEvents, TellsWhatWasPostedOnceAtTheNextDispatch) {
    ScriptedWindowSystem system;
    Recorder recorder;
    system.dispatchEvents(recorder);
    EXPECT_TRUE(recorder.told.empty());

    system.post({.displays = true});
    system.post({.desktop = true});
    EXPECT_TRUE(readable(system.eventDescriptor()));
    system.dispatchEvents(recorder);
    // The second dispatch finds nothing pending, so the recorder still holds one entry, with both
    // posts merged.
    system.dispatchEvents(recorder);
    ASSERT_EQ(recorder.told.size(), 1u);
    EXPECT_EQ(recorder.told[0], (WindowSystemChanges{.displays = true, .desktop = true}));
    EXPECT_FALSE(readable(system.eventDescriptor()));
}

} // namespace
} // namespace kelvane
