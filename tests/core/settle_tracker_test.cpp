/*
 * Tests the tracker that decides when a changing display setup has come to rest. Each update
 * passes the current key and time and answers whether things have settled: either the key has
 * stayed the same for the quiet period, or the maximum wait since the start has run out. A key for
 * no displays settles by the maximum wait alone. The deadline tells in advance when an unchanged
 * key would settle.
 */
#include "kelvane/settle_tracker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

TimePoint at(double seconds) {
    return TimePoint::fromSeconds(seconds);
}

struct Update {
    std::string key;
    double at;
    bool settled;
};

TEST(SettleTracker, StartsWithoutAKey) {
    const SettleTracker tracker(at(7), 2.0, 20.0);
    EXPECT_EQ(tracker.startedAt, at(7));
    EXPECT_EQ(tracker.lastChangeAt, at(7));
    EXPECT_FALSE(tracker.lastKey.has_value());
    EXPECT_EQ(tracker.quietPeriod, 2.0);
    EXPECT_EQ(tracker.maxWait, 20.0);
}

TEST(SettleTracker, AnswersAsTheSequencesSay) {
    struct Sequence {
        const char* name;
        std::vector<Update> updates;
    };
    // In the second sequence B arrives at 2.0 and restarts the quiet period, so 3.5 is only 1.5
    // seconds in and 4.0 is the first settled answer. Both limits are inclusive: exactly 2.0 and
    // exactly 20.0 settle.
    std::vector<Sequence> sequences = {
        {"quiet period counted from the start, the first key being the change's",
         {{"A", 0.5, false}, {"A", 1.99, false}, {"A", 2.0, true}}},
        {"a change restarts the quiet period",
         {{"A", 0.5, false}, {"B", 2.0, false}, {"B", 3.5, false}, {"B", 4.0, true}}},
        {"settled at the maximum wait even when the key changed in that update",
         {{"A", 0.5, false}, {"B", 19.5, false}, {"C", 20.0, true}}},
        {"no displays settle only by the maximum wait",
         {{"", 0.5, false}, {"", 10.0, false}, {"", 19.99, false}, {"", 20.0, true}}},
        {"no displays after the maximum wait", {{"", 25.0, true}}},
    };
    // A key that changes on every tick every half second settles at 20.0 and not before.
    Sequence flapping{"flapping every tick", {}};
    // Odd ticks give B and even ones A, so the key differs at every tick and the quiet period
    // cannot run out. Tick 40 falls at 40 * 0.5 = 20.0, the maximum wait.
    for (int i = 1; i <= 40; ++i) {
        flapping.updates.push_back({i % 2 == 0 ? "A" : "B", i * 0.5, i == 40});
    }
    sequences.push_back(flapping);

    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        SettleTracker tracker(at(0), 2.0, 20.0);
        for (const Update& update : sequence.updates) {
            EXPECT_EQ(tracker.update(update.key, at(update.at)), update.settled)
                << "key '" << update.key << "' at " << update.at;
            EXPECT_EQ(tracker.lastKey, update.key);
        }
    }
}

TEST(SettleTracker, RecordsWhenTheKeyLastChanged) {
    SettleTracker tracker(at(0), 2.0, 20.0);
    tracker.update("A", at(0.5));
    // The first key is not a change, so the quiet period still counts from the start and not from
    // this tick.
    EXPECT_EQ(tracker.lastChangeAt, at(0));
    tracker.update("A", at(1.0));
    EXPECT_EQ(tracker.lastChangeAt, at(0));
    tracker.update("B", at(1.5));
    EXPECT_EQ(tracker.lastChangeAt, at(1.5));
    EXPECT_EQ(tracker.startedAt, at(0));

    SettleTracker same(at(0), 2.0, 20.0);
    same.update("A", at(0.5));
    same.update("A", at(1.0));
    same.update("B", at(1.5));
    EXPECT_EQ(tracker, same);
    // The time 1.6 leaves no trace, because the tracker keeps the time of the last change and not
    // of the last update.
    same.update("B", at(1.6));
    EXPECT_EQ(tracker, same) << "an unchanged key leaves every field alone";
    same.update("C", at(1.7));
    EXPECT_NE(tracker, same);
}

TEST(SettleTracker, TheDeadlineIsWhenAnUnchangedKeyWouldSettle) {
    SettleTracker tracker(at(10), 2.0, 20.0);
    EXPECT_EQ(tracker.deadline(), at(12)) << "before any tick, from the notification";
    EXPECT_FALSE(tracker.update("A", tracker.deadline() - 0.001));
    // Asked of a copy, so the tracker used below has only seen the update just before the
    // deadline.
    EXPECT_TRUE(SettleTracker(tracker).update("A", tracker.deadline()));
    tracker.update("B", at(11.5));
    EXPECT_EQ(tracker.deadline(), at(13.5));
    tracker.update("", at(12));
    EXPECT_EQ(tracker.deadline(), at(30)) << "no displays wait for the maximum";
    tracker.update("C", at(29.5));
    // The change at 29.5 would give 31.5, but the start at 10 plus the maximum wait of 20 caps it
    // at 30.
    EXPECT_EQ(tracker.deadline(), at(30)) << "never past the maximum wait";
}

} // namespace
} // namespace kelvane
