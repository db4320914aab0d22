// The simulated desktop is the only Mac the window system meets here, so its reference
// bookkeeping has to catch the mistakes the real platform would crash on.
#include "kelvane/mac/simulated_mac_desktop.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(SimulatedMacDesktop, CountsReferencesTheWayCoreFoundationDoes) {
    SimulatedMacDesktop desktop;
    desktop.addApplication("com.example.editor", 501).addWindow("A", Rect(0, 0, 10, 10));
    const PlatformRef app = desktop.createApplicationElement(501);
    PlatformRef list = PlatformRef::null;
    ASSERT_EQ(desktop.copyAttributeValue(app, "AXWindows", list), axSuccess);
    const PlatformRef window = desktop.arrayElement(list, 0);
    // One reference for the application element and one for the copied list. Getting an array
    // element adds none.
    EXPECT_EQ(desktop.liveReferences(), 2u); // the element belongs to the list

    // Must come before the list is released, since the window would otherwise go with it. The
    // count runs from 2 to 3 here and back to 1 after the two releases, leaving the one this test
    // now owns.
    desktop.retain(window);
    desktop.release(list);
    desktop.release(app);
    EXPECT_EQ(desktop.liveReferences(), 1u);
    EXPECT_EQ(desktop.describe(window), "win501.1");
    desktop.release(window);
    EXPECT_EQ(desktop.liveReferences(), 0u);
    EXPECT_THAT(desktop.faults(), IsEmpty());
}

TEST(SimulatedMacDesktop, ReportsUseAfterReleaseAndReleasingWhatTheCallerDoesNotOwn) {
    SimulatedMacDesktop desktop;
    desktop.addApplication("com.example.editor", 501).addWindow("A", Rect(0, 0, 10, 10));
    const PlatformRef app = desktop.createApplicationElement(501);
    PlatformRef list = PlatformRef::null;
    desktop.copyAttributeValue(app, "AXWindows", list);
    const PlatformRef window = desktop.arrayElement(list, 0);

    // Recorded as a fault without ending the test, so the steps after it can add theirs.
    desktop.release(window); // borrowed from the list
    desktop.release(list);
    PlatformRef title = PlatformRef::null;
    desktop.copyAttributeValue(window, "AXTitle", title); // the list took it along
    desktop.release(app);
    // The first release was due and leaves no fault; this second one is the third fault below.
    desktop.release(app);

    // The faults come in the order they were made, and the exact match also shows that the
    // rightful releases of list and app added none.
    EXPECT_THAT(desktop.faults(),
                ElementsAre(HasSubstr("release of win501.1, which the caller does not own"),
                            HasSubstr("copyAttributeValue of released win501.1"),
                            HasSubstr("release of released app501")));
}

TEST(SimulatedMacDesktop, AppliesWritesOnlyOfTheMatchingValueType) {
    SimulatedMacDesktop desktop;
    desktop.addApplication("com.example.editor", 501).addWindow("A", Rect(0, 0, 10, 10));
    const PlatformRef app = desktop.createApplicationElement(501);
    PlatformRef list = PlatformRef::null;
    desktop.copyAttributeValue(app, "AXWindows", list);
    const PlatformRef window = desktop.arrayElement(list, 0);
    const PlatformRef point = desktop.createPointValue({5, 6});

    // A position value cannot be written as a size. The frame below keeps its 10 by 10, so the
    // refused write changed nothing.
    EXPECT_EQ(desktop.setAttributeValue(window, "AXSize", point), axErrorIllegalArgument);
    EXPECT_EQ(desktop.setAttributeValue(window, "AXPosition", point), axSuccess);
    EXPECT_EQ(desktop.window(501, 0).frame, Rect(5, 6, 10, 10));

    // The window is missing here on purpose: it is borrowed from the list, and releasing it would
    // be a fault.
    for (const PlatformRef ref : {point, list, app}) {
        desktop.release(ref);
    }
    EXPECT_EQ(desktop.liveReferences(), 0u);
}

} // namespace
} // namespace kelvane
