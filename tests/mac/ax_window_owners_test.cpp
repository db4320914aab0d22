/*
 * Checks the map from window number to owning process that windowOwners builds from the window
 * server's list. The first test fills the desktop with applications and windows, while the others
 * swap in a whole list through windowListOverride to feed in odd entries. Two kinds of damage are
 * kept apart: an entry with an unusable number or pid is skipped on its own, but a list of the
 * wrong shape empties the whole result.
 */
#include "mac_test_support.hpp"

#include <cstdint>
#include <limits>

namespace kelvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using V = SimulatedValue;
using Owner = std::pair<const WindowNumber, ProcessID>;

class WindowOwners : public MacDesktopTest {};

TEST_F(WindowOwners, CoversEveryWindowTheServerKnowsExceptDesktopElements) {
    SimulatedApplication& editor = desktop->addApplication("com.example.editor", 501);
    editor.addWindow("Here", Rect(0, 0, 100, 100), 10);
    editor.addWindow("Minimised", Rect(0, 0, 100, 100), 11).minimized = true;
    editor.addWindow("Other Space", Rect(0, 0, 100, 100), 12).onCurrentSpace = false;
    desktop->addApplication("com.example.agent", 502).activationPolicy = activationPolicyAccessory;
    desktop->application(502)->addWindow("Panel", Rect(0, 0, 10, 10), 20);
    // Process 88 is no simulated application, so window 30 can come from this entry alone; the
    // exact match below fails if it gets through.
    desktop->windowServerEntries.push_back({V::windowInfo(30, 88), true, true}); // the desktop
    desktop->trusted = false; // the window server needs no Accessibility permission

    EXPECT_THAT(system().windowOwners(), UnorderedElementsAre(Owner(10, 501), Owner(11, 501),
                                                              Owner(12, 501), Owner(20, 502)));
    // A single entry in the log shows that the whole map comes from one copy of the list. Listing
    // windows asks with 17 instead of 16, as the stacking test shows.
    EXPECT_THAT(desktop->callsTo("copyWindowList"), ElementsAre("copyWindowList(16, 0)"));
    // The window list shows only the one on this Space; the owner map knows all three.
    EXPECT_EQ(system().windows().size(), 0u);
}

TEST_F(WindowOwners, SkipsEntriesWithoutAUsableNumberOrPid) {
    const V number = V::text("kCGWindowNumber");
    const V pid = V::text("kCGWindowOwnerPID");
    struct Case {
        const char* name;
        V entry;
    };
    // The last two entries sit just past the range: 2^32 cut to 32 bits would become window 0, and
    // 2^31 would turn into a negative pid, so both have to be refused before any narrowing.
    const Case cases[] = {
        {"no number", V::dictionary({pid}, {V::integer(501)})},
        {"no pid", V::dictionary({number}, {V::integer(5)})},
        {"empty", V::dictionary({}, {})},
        {"number as text", V::dictionary({number, pid}, {V::text("5"), V::integer(501)})},
        {"pid as boolean", V::dictionary({number, pid}, {V::integer(5), V::boolean(true)})},
        {"fractional number", V::dictionary({number, pid}, {V::real(5.5), V::integer(501)})},
        {"negative number", V::windowInfo(-5, 501)},
        {"number past 32 bits", V::windowInfo(std::int64_t{1} << 32, 501)},
        {"pid past 32 bits", V::windowInfo(5, std::int64_t{1} << 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The odd entry stands between two good ones, so stopping at it would lose window 2 and
        // giving up altogether would lose both.
        desktop->windowListOverride =
            V::array({V::windowInfo(1, 400), c.entry, V::windowInfo(2, 401)});

        EXPECT_THAT(system().windowOwners(), UnorderedElementsAre(Owner(1, 400), Owner(2, 401)));
    }
}

TEST_F(WindowOwners, TakesWholeNumbersInAnyFormAndLetsTheLaterEntryWin) {
    // Window 7 appears twice and ends with 403, not 400. The real 8.0 counts as a whole number,
    // unlike 5.5 above, and a pid of -1 is kept because it fits the type.
    desktop->windowListOverride = V::array({
        V::windowInfo(7, 400),
        V::dictionary({V::text("kCGWindowNumber"), V::text("kCGWindowOwnerPID")},
                      {V::real(8.0), V::real(-1.0)}),
        V::windowInfo(std::numeric_limits<WindowNumber>::max(), 402),
        V::windowInfo(7, 403),
    });

    EXPECT_THAT(system().windowOwners(),
                UnorderedElementsAre(Owner(7, 403), Owner(8, -1),
                                     Owner(std::numeric_limits<WindowNumber>::max(), 402)));
}

TEST_F(WindowOwners, IsEmptyWhenTheListIsMissingOrNotAListOfTextKeyedDictionaries) {
    struct Case {
        const char* name;
        std::optional<V> list; // absent: the call returns nothing
    };
    // The last two lists begin with a sound entry for window 1, which must not survive the bad one
    // after it.
    const Case cases[] = {
        {"no list", std::nullopt},
        {"not a list", V::windowInfo(1, 400)},
        {"an entry that is no dictionary", V::array({V::windowInfo(1, 400), V::integer(2)})},
        {"a key that is no text",
         V::array({V::windowInfo(1, 400), V::dictionary({V::integer(1)}, {V::integer(2)})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both fields are set in each round because the desktop is shared: left unavailable from
        // the first case, it would give an empty map for the later ones whatever their lists held.
        desktop->windowListUnavailable = !c.list;
        desktop->windowListOverride = c.list;

        EXPECT_THAT(system().windowOwners(), IsEmpty());
    }
}

} // namespace
} // namespace kelvane
