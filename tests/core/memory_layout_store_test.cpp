#include "kelvane/keys.hpp"
#include "kelvane/memory_layout_store.hpp"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

const DisplayInfo a{"A", Rect(0, 0, 1512, 982)};
const DisplayInfo b{"B", Rect(1512, 0, 1920, 1080)};
const DisplayInfo bLeft{"B", Rect(-1920, 0, 1920, 1080)};

Layout layoutFor(const DisplayConfiguration& c, double savedAt) {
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
    const Layout first = layoutFor(c, 1);
    const Layout second = layoutFor(c2, 2);

    store.save(first, c);
    EXPECT_EQ(store.layout(c), first);
    EXPECT_EQ(store.latestForSet(c), first);
    EXPECT_EQ(store.writes, 1);

    store.save(second, c2);
    EXPECT_EQ(store.layout(c), first);
    EXPECT_EQ(store.layout(c2), second);
    EXPECT_EQ(store.latestForSet(c), second);
    EXPECT_EQ(store.latestForSet(DisplayConfiguration({b, a})), second);
    EXPECT_EQ(store.layouts.count(configurationKey(c)), 1u);
    EXPECT_EQ(store.latestBySet.size(), 1u);

    store.save(second, c2);
    EXPECT_EQ(store.writes, 3) << "every save counts, also an identical one";
}

TEST(MemoryLayoutStore, KeysComeFromTheConfigurationNotTheLayout) {
    MemoryLayoutStore store;
    Layout mislabelled = layoutFor(DisplayConfiguration({a}), 1);
    store.save(mislabelled, DisplayConfiguration({a, b}));
    EXPECT_EQ(store.layout(DisplayConfiguration({b, a})), mislabelled);
    EXPECT_FALSE(store.layout(DisplayConfiguration({a})));
}

TEST(MemoryLayoutStore, ReturnsCopies) {
    MemoryLayoutStore store;
    const DisplayConfiguration c({a});
    store.save(layoutFor(c, 1), c);
    auto copy = store.layout(c);
    copy->windows.clear();
    EXPECT_EQ(store.layout(c)->windows.size(), 1u);
}

} // namespace
} // namespace kelvane
