/*
 * Pins the value types that the stores and the matcher exchange: how a display configuration
 * orders its displays, how a live window becomes a saved one, what equality means and how time
 * points convert. A live window's title goes in as text and comes out as a short digest, so saved
 * records are compared by digest. Equality is exact throughout, which the store tests rely on when
 * they compare whole layouts.
 */
#include "kelvane/keys.hpp"
#include "kelvane/records.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvane {
namespace {

const DisplayInfo displayA{"AAAAAAAA-0000-0000-0000-000000000001", Rect(0, 0, 1512, 982)};
const DisplayInfo displayB{"BBBBBBBB-0000-0000-0000-000000000002", Rect(1512, 0, 1920, 1080)};

TEST(DisplayConfiguration, SortsByUUIDWhateverTheInputOrder) {
    const DisplayConfiguration ab({displayA, displayB});
    const DisplayConfiguration ba({displayB, displayA});
    EXPECT_EQ(ab, ba);
    ASSERT_EQ(ba.displays().size(), 2u);
    EXPECT_EQ(ba.displays()[0], displayA);
    EXPECT_FALSE(ab.isEmpty());
    EXPECT_TRUE(DisplayConfiguration().isEmpty());
    EXPECT_TRUE(DisplayConfiguration(std::vector<DisplayInfo>{}).isEmpty());
}

TEST(DisplayConfiguration, KeepsTheInputOrderOfEqualUUIDs) {
    const DisplayInfo first{"same", Rect(0, 0, 1, 1)};
    const DisplayInfo second{"same", Rect(5, 5, 1, 1)};
    const DisplayConfiguration configuration({second, displayB, first});
    // 'B' sorts before 's' in byte order, so displayB moves to the front. The two that share a
    // UUID stay as given, second before first, which takes a stable sort.
    EXPECT_EQ(configuration.displays()[0], displayB);
    EXPECT_EQ(configuration.displays()[1], second);
    EXPECT_EQ(configuration.displays()[2], first);
}

TEST(SavedWindow, ConvertsFromALiveWindowKeepingOnlyTheTitleDigest) {
    const LiveWindow live{7, "com.example.editor", 4242, 1234u, "abc", Rect(10, 20, 300, 200)};
    const SavedWindow saved(live);
    EXPECT_EQ(saved.bundleID, "com.example.editor");
    EXPECT_EQ(saved.pid, 4242);
    EXPECT_EQ(saved.windowNumber, 1234u);
    // The first 16 hex digits of the SHA-256 of "abc", written out so that a change of digest or
    // of its length shows up here.
    EXPECT_EQ(saved.titleHash, "ba7816bf8f01cfea");
    EXPECT_EQ(saved.frame, Rect(10, 20, 300, 200));
    EXPECT_EQ(saved, SavedWindow::withTitle("com.example.editor", 4242, 1234u, "abc",
                                            Rect(10, 20, 300, 200)));
}

TEST(SavedWindow, HashesEveryNonEmptyTitleUntrimmed) {
    LiveWindow live{1, "b", 1, std::nullopt, "", Rect()};
    EXPECT_EQ(SavedWindow(live).titleHash, "");
    live.title = " ";
    EXPECT_EQ(SavedWindow(live).titleHash, shortDigest(" "));
    live.title = "abc ";
    // The trailing space counts: trimming before hashing would make these two digests equal.
    EXPECT_NE(SavedWindow(live).titleHash, shortDigest("abc"));
}

TEST(RecordEquality, HasNoTolerance) {
    const SavedWindow base("b", 1, std::nullopt, "", Rect(0, 0, 100, 100));
    SavedWindow numberZero = base;
    numberZero.windowNumber = 0u;
    EXPECT_NE(base, numberZero) << "an absent window number is not window number 0";

    SavedWindow nudged = base;
    // The smallest double above zero, so even the least possible difference in a frame makes two
    // records unequal.
    nudged.frame.origin.x = std::nextafter(0.0, 1.0);
    EXPECT_NE(base, nudged);

    Layout layout{"k", TimePoint::fromSeconds(756123456.0), {base}, {displayA}, "boot"};
    Layout later = layout;
    later.savedAt += 0.25;
    EXPECT_NE(layout, later);
    Layout copy = layout;
    EXPECT_EQ(layout, copy);
    copy.windows.push_back(base);
    EXPECT_NE(layout, copy);

    // The extra parentheses keep the preprocessor from splitting the braced lists at their commas
    // into more macro arguments.
    EXPECT_NE((WindowMove{1, Rect(0, 0, 1, 1)}), (WindowMove{2, Rect(0, 0, 1, 1)}));
    EXPECT_NE((LiveWindow{1, "b", 1, {}, "t", Rect()}), (LiveWindow{1, "b", 1, {}, "T", Rect()}));
}

TEST(TimePoint, ConvertsFromTheSystemClockAtTheReferenceDate) {
    // Unix second 978307200 is the zero of TimePoint, so 250 milliseconds past it must read 0.25.
    // That fraction is exact in binary, which allows the strict comparison.
    const auto reference =
        std::chrono::system_clock::time_point(std::chrono::seconds(978307200)) +
        std::chrono::milliseconds(250);
    EXPECT_EQ(TimePoint::fromSystemClock(reference).secondsSinceReferenceDate, 0.25);
    const TimePoint t = TimePoint::fromSeconds(10);
    EXPECT_EQ((t + 2.5) - t, 2.5);
    EXPECT_LT(t, t + 0.001);
    EXPECT_EQ((t - 1.0).secondsSinceReferenceDate, 9.0);
}

} // namespace
} // namespace kelvane
