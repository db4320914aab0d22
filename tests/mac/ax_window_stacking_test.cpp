// The stacking order on macOS: each listed window's place from the window server's front-to-back
// list, and the raise action, which orders the windows within each application and leaves the
// applications' order alone.
#include "mac_test_support.hpp"

namespace kelvane {
namespace {

using testing::ElementsAre;

class Stacking : public MacDesktopTest {
protected:
    void SetUp() override {
        SimulatedApplication& editor = desktop->addApplication("com.example.editor", 501);
        editor.addWindow("E1", Rect(0, 0, 100, 100), 11);
        editor.addWindow("E2", Rect(10, 10, 100, 100), 12);
        SimulatedApplication& browser = desktop->addApplication("com.example.browser", 502);
        browser.addWindow("B1", Rect(20, 20, 100, 100), 21);
        browser.addWindow("B2", Rect(30, 30, 100, 100), 22);
        // The browser in front, then the editor.
        desktop->frontToBack = {22, 21, 12, 11};
    }

    std::map<std::string, StackingPlace> places() {
        std::map<std::string, StackingPlace> out;
        for (const LiveWindow& w : system().windows()) {
            EXPECT_FALSE(w.desktop) << "macOS never tells a desktop";
            if (w.stacking) {
                out[w.title] = *w.stacking;
            }
        }
        return out;
    }
};

TEST_F(Stacking, EachWindowHasItsPlaceFromTheWindowServersFrontToBackList) {
    EXPECT_EQ(places(),
              (std::map<std::string, StackingPlace>{{"B2", 3}, {"B1", 2}, {"E2", 1}, {"E1", 0}}));
    EXPECT_THAT(desktop->callsTo("copyWindowList"), ElementsAre("copyWindowList(17, 0)"));

    // A window without a number, or one the list leaves out, has no place.
    desktop->window(501, 0).number.reset();
    EXPECT_FALSE(places().contains("E1"));
    desktop->windowListUnavailable = true;
    EXPECT_TRUE(places().empty());
}

TEST_F(Stacking, RaisingOrdersEachApplicationsWindowsAndLeavesTheApplicationsOrder) {
    const std::vector<LiveWindow> listed = system().windows();
    ASSERT_EQ(listed.size(), 4u); // E1 1, E2 2, B1 3, B2 4
    desktop->clearLog();
    system().restack({2, 1, 4, 3, 99}); // E2 below E1, B2 below B1; 99 was never listed

    EXPECT_THAT(desktop->callsTo("performAction"),
                ElementsAre(testing::HasSubstr("AXRaise"), testing::HasSubstr("AXRaise"),
                            testing::HasSubstr("AXRaise"), testing::HasSubstr("AXRaise")));
    EXPECT_EQ(places(),
              (std::map<std::string, StackingPlace>{{"B1", 3}, {"B2", 2}, {"E1", 1}, {"E2", 0}}))
        << "the browser stays in front of the editor";
}

TEST_F(Stacking, AWindowThatRefusesToBeRaisedKeepsItsPlace) {
    system().windows();
    desktop->refusingRaise = {11};
    system().restack({2, 1});
    EXPECT_EQ(places().at("E2"), 1u);
    EXPECT_EQ(places().at("E1"), 0u);
}

} // namespace
} // namespace kelvane
