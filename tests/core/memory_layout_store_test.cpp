/*
 * Checks a layout store held in memory that answers two questions: the layout saved for an exact
 * arrangement, and the newest one saved for the same set of displays wherever they stand. The
 * tests save layouts built by savedLayout and read them back through both lookups. They also read
 * the store's write counter and maps directly, which pins how often it stored and under which
 * keys.
 */
#include "kelvane/keys.hpp"
#include "kelvane/memory_layout_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvane {
namespace {

using ::testing::Pointee;

const DisplayInfo a{"A", Rect(0, 0, 1512, 982)};
const DisplayInfo b{"B", Rect(1512, 0, 1920, 1080)};
// Same identifier as b but on the other side of a, so {a, b} and {bLeft, a} are one set of
// displays in two arrangements.
const DisplayInfo bLeft{"B", Rect(-1920, 0, 1920, 1080)};

Layout savedLayout(const DisplayConfiguration& c, double savedAt) {
    return Layout{configurationKey(c),
                  TimePoint::fromSeconds(savedAt),
                  {SavedWindow("app", 1, 7u, "", Rect(10, 10, 100, 100))},
                  c.displays(),
                  "boot"};
}

TEST(MemoryLayoutStore, FindsNothingWhenEmpty) {
    MemoryLayoutStore store;
    EXPECT_FALSE(store.layout(DisplayConfiguration({a})));
    EXPECT_FALSE(store.latestForSet(DisplayConfiguration({a})));
    EXPECT_EQ(store.writes, 0);
}

TEST(MemoryLayoutStore, KeepsTheExactLayoutPerArrangementAndTheLatestPerSet) {
    MemoryLayoutStore store;
    const DisplayConfiguration c({a, b});
    const DisplayConfiguration c2({bLeft, a});
    const Layout first = savedLayout(c, 1);
    const Layout second = savedLayout(c2, 2);

    store.save(first, c);
    EXPECT_THAT(store.layout(c), Pointee(first));
    EXPECT_THAT(store.latestForSet(c), Pointee(first));
    EXPECT_EQ(store.writes, 1);

    store.save(second, c2);
    EXPECT_THAT(store.layout(c), Pointee(first));
    EXPECT_THAT(store.layout(c2), Pointee(second));
    // Asked with c, yet answered with the layout saved under c2, because the lookup per set
    // ignores where the displays stand.
    EXPECT_THAT(store.latestForSet(c), Pointee(second));
    EXPECT_THAT(store.latestForSet(DisplayConfiguration({b, a})), Pointee(second));
    EXPECT_EQ(store.layouts.count(configurationKey(c)), 1u);
    EXPECT_EQ(store.latestBySet.size(), 1u);

    store.save(second, c2);
    EXPECT_EQ(store.writes, 3) << "every save counts, also an identical one";
}

TEST(MemoryLayoutStore, KeysComeFromTheConfigurationNotTheLayout) {
    MemoryLayoutStore store;
    Layout mislabelled = savedLayout(DisplayConfiguration({a}), 1);
    // The layout carries the key for {a} while the save names {a, b}; only the latter decides
    // where it is found.
    store.save(mislabelled, DisplayConfiguration({a, b}));
    EXPECT_THAT(store.layout(DisplayConfiguration({b, a})), Pointee(mislabelled));
    EXPECT_FALSE(store.layout(DisplayConfiguration({a})));
}

TEST(MemoryLayoutStore, KeepsItsOwnCopyAndLeavesLayoutsHandedOutAsTheyWere) {
    MemoryLayoutStore store;
    const DisplayConfiguration c({a});
    Layout saved = savedLayout(c, 1);
    store.save(saved, c);
    saved.windows.clear();
    const auto earlier = store.layout(c);
    ASSERT_TRUE(earlier);
    EXPECT_EQ(earlier->windows.size(), 1u) << "the caller's layout is copied on save";

    store.save(savedLayout(c, 2), c);
    // The handle taken before this save still reads 1, so a save has to put a new layout in place
    // and not write into the one handed out.
    EXPECT_EQ(earlier->savedAt, TimePoint::fromSeconds(1)) << "a later save replaces, not changes";
    EXPECT_EQ(store.layout(c)->savedAt, TimePoint::fromSeconds(2));
}

} // namespace
} // namespace kelvane
