// What AppKit's notifications become on the event side: posted on the main queue, told on the
// owner's thread at its next dispatch, and never once the window system is gone.
#include "mac_test_support.hpp"

#include <poll.h>

#include <functional>
#include <thread>

namespace kelvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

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

class AXWindowSystemEvents : public MacDesktopTest {};

TEST_F(AXWindowSystemEvents, EachNotificationIsToldAsItsChangeAtTheNextDispatch) {
    const struct Case {
        const char* name;
        WorkspaceNotification notification;
        WindowSystemChanges changes;
    } cases[] = {
        {"screen parameters", WorkspaceNotification::screenParametersChanged, {.displays = true}},
        {"active Space", WorkspaceNotification::activeSpaceChanged, {.desktop = true}},
        {"launched", WorkspaceNotification::applicationLaunched, {.windowsAdded = true}},
        {"terminated", WorkspaceNotification::applicationTerminated, {.windowsRemoved = true}},
    };
    const int descriptor = system().eventDescriptor();
    ASSERT_GE(descriptor, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        EXPECT_FALSE(readable(descriptor));

        desktop->postNotification(c.notification);
        EXPECT_TRUE(readable(descriptor));
        system().dispatchEvents(recorder);
        system().dispatchEvents(recorder);

        EXPECT_THAT(recorder.told, ElementsAre(c.changes));
        EXPECT_FALSE(readable(descriptor));
        EXPECT_EQ(system().eventDescriptor(), descriptor);
    }
}

TEST_F(AXWindowSystemEvents, NotificationsFromAnotherThreadFoldIntoOneTelling) {
    system();
    // AppKit delivers on the main queue while the owner dispatches on its engine thread.
    std::thread mainQueue([this] {
        for (int i = 0; i < 3; ++i) {
            desktop->postNotification(WorkspaceNotification::screenParametersChanged);
            desktop->postNotification(WorkspaceNotification::applicationTerminated);
        }
        desktop->postNotification(WorkspaceNotification::applicationLaunched);
    });
    mainQueue.join();
    Recorder recorder;
    system().dispatchEvents(recorder);

    EXPECT_THAT(recorder.told,
                ElementsAre(WindowSystemChanges{
                    .displays = true, .windowsAdded = true, .windowsRemoved = true}));
}

TEST_F(AXWindowSystemEvents, ObservesFromConstructionUntilDestruction) {
    system();
    EXPECT_THAT(desktop->callsTo("observeWorkspace"), ElementsAre("observeWorkspace(handler)"));
    Recorder recorder;
    system().dispatchEvents(recorder);
    EXPECT_THAT(recorder.told, IsEmpty()) << "nothing happened yet";
    // Dequeued by the main queue before the window system goes, run after.
    const std::function<void()> underWay =
        desktop->deliveryOf(WorkspaceNotification::screenParametersChanged);

    destroySystem();
    EXPECT_THAT(desktop->callsTo("observeWorkspace"),
                ElementsAre("observeWorkspace(handler)", "observeWorkspace(null)"));
    // Neither may reach into the destroyed window system (the sanitizer build sees it if one did).
    desktop->postNotification(WorkspaceNotification::activeSpaceChanged);
    underWay();
}

} // namespace
} // namespace kelvane
