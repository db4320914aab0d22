/*
 * Checks the list of active displays: one query for the count, a second for the list, then a UUID
 * and bounds for each entry. A failed query or a count of zero gives an empty list, and a display
 * whose UUID cannot be turned into text is left out. The tests change the simulated displays or
 * the query results, some of them between the two queries, and check both the result and the calls
 * made.
 */
#include "mac_test_support.hpp"

namespace kelvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::string uuidA = "37D8832A-2D66-02CA-B9F7-8F30A301B230";
const std::string uuidB = "9C2E8F1B-44A0-4D6B-8E55-1F0A2B3C4D5E";
const std::string uuidC = "E1F2A3B4-C5D6-4E7F-8091-A2B3C4D5E6F7";

class Displays : public MacDesktopTest {
protected:
    // The list order 1, 7, 9 differs from the order by x, since display 7 lies to the left of the
    // origin, so a result sorted by position would fail.
    void SetUp() override {
        desktop->addDisplay(1, uuidA, Rect(0, 0, 1512, 982));
        desktop->addDisplay(7, uuidB, Rect(-1920, -98, 1920, 1080));
        desktop->addDisplay(9, uuidC, Rect(1512, 0, 2560, 1440));
    }
};

TEST_F(Displays, ListsEveryActiveDisplayWithItsUUIDAndBoundsInListOrder) {
    desktop->trusted = false; // displays need no Accessibility permission

    EXPECT_THAT(system().displays(), ElementsAre(DisplayInfo{uuidA, Rect(0, 0, 1512, 982)},
                                                 DisplayInfo{uuidB, Rect(-1920, -98, 1920, 1080)},
                                                 DisplayInfo{uuidC, Rect(1512, 0, 2560, 1440)}));
    EXPECT_THAT(desktop->callsTo("activeDisplayList"),
                ElementsAre("activeDisplayList(0, null)", "activeDisplayList(3, list)"));
}

TEST_F(Displays, IsEmptyWhenTheDisplayListCannotBeRead) {
    struct Case {
        const char* name;
        CGErrorCode countResult;
        CGErrorCode listResult;
        bool noDisplays;
        // How many list queries are expected: 1 when the count already settles the answer, 2 when
        // the second query is what fails.
        std::size_t queries;
    };
    const Case cases[] = {
        {"count query fails", cgErrorFailure, cgSuccess, false, 1},
        {"no active display", cgSuccess, cgSuccess, true, 1},
        {"list query fails", cgSuccess, cgErrorFailure, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop->clearLog();
        desktop->displayCountResult = c.countResult;
        desktop->displayListResult = c.listResult;
        // The desktop is shared by all the cases, so the displays are saved here and put back at
        // the end of each pass.
        std::vector<SimulatedDisplay> saved = desktop->displays;
        if (c.noDisplays) {
            desktop->displays.clear();
        }

        EXPECT_THAT(system().displays(), IsEmpty());
        EXPECT_EQ(desktop->count("activeDisplayList"), c.queries);
        EXPECT_EQ(desktop->count("createDisplayUUID"), 0u);
        desktop->displays = saved;
    }
}

// The hook removes display 9 at the second query. The first query counted three, but two are
// returned, and no UUID may be asked for the third slot.
TEST_F(Displays, ListsOnlyWhatTheSecondQueryReturned) {
    // A display goes between the count and the list.
    desktop->onCall("activeDisplayList", 2, [this] { desktop->displays.pop_back(); });

    const std::vector<DisplayInfo> displays = system().displays();

    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(displays[0].uuid, uuidA);
    EXPECT_EQ(displays[1].uuid, uuidB);
    EXPECT_EQ(desktop->count("createDisplayUUID"), 2u);
}

TEST_F(Displays, NeverReadsPastTheListWhateverCountTheQueryReports) {
    // The reported 50 is far above the three displays present, so the count has to be limited
    // before it is used to walk the list.
    desktop->listedCountOverride = 50;

    EXPECT_EQ(system().displays().size(), 3u);
    EXPECT_EQ(desktop->count("createDisplayUUID"), 3u);
}

TEST_F(Displays, LeavesOutADisplayWithoutAUUIDOrWithoutItsTextAndKeepsTheOrder) {
    // Display 1 has no UUID at all, while display 11 has one that yields no text. Both are
    // dropped, which leaves 7 and 9.
    desktop->displays[0].uuid.reset();
    desktop->addDisplay(11, "0A0B0C0D-0000-4000-8000-000000000011", Rect(0, 982, 800, 600))
        .uuidWithoutText = true;

    const std::vector<DisplayInfo> displays = system().displays();

    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(displays[0].uuid, uuidB);
    EXPECT_EQ(displays[1].uuid, uuidC);
    // Bounds are read only for the displays listed.
    EXPECT_THAT(desktop->callsTo("displayBounds"),
                ElementsAre("displayBounds(7)", "displayBounds(9)"));
}

} // namespace
} // namespace kelvane
