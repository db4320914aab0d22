// The engine queue and the mailboxes that carry work between threads: order, waiting, and an
// orderly end. The suite also runs under ThreadSanitizer, which checks every hand-off here.
#include "model/engine_queue.hpp"
#include "model/mailbox.hpp"

#include <QCoreApplication>
#include <QThread>

#include <gmock/gmock.h>

#include <vector>

namespace kelvane::test {
namespace {

using ::testing::ElementsAreArray;

std::vector<int> upTo(int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(i);
    }
    return numbers;
}

TEST(EngineQueue, RunsWorkOnItsOwnThreadInTheOrderPosted) {
    EngineQueue queue(QStringLiteral("test queue"));
    std::vector<int> ran; // touched only on the queue
    bool everyCallOnTheQueue = true;
    for (int i = 0; i < 200; ++i) {
        queue.async([&, i] {
            everyCallOnTheQueue = everyCallOnTheQueue && queue.isCurrent();
            ran.push_back(i);
        });
    }
    std::vector<int> seen;
    queue.sync([&] { seen = ran; });
    EXPECT_THAT(seen, ElementsAreArray(upTo(200)));
    EXPECT_TRUE(everyCallOnTheQueue);
    EXPECT_FALSE(queue.isCurrent());
}

TEST(EngineQueue, SyncOnTheQueueItselfRunsAtOnce) {
    EngineQueue queue(QStringLiteral("test queue"));
    std::vector<int> order;
    queue.sync([&] {
        queue.sync([&] { order.push_back(1); });
        order.push_back(2);
    });
    EXPECT_THAT(order, ElementsAreArray({1, 2}));
}

TEST(EngineQueue, EndingFinishesEverythingPostedBefore) {
    // Repeated: the end is queued behind work whose wake-ups are still arriving.
    for (int round = 0; round < 20; ++round) {
        std::vector<int> ran;
        {
            EngineQueue queue(QStringLiteral("test queue"));
            for (int i = 0; i < 50; ++i) {
                queue.async([&ran, i] { ran.push_back(i); });
            }
        }
        EXPECT_THAT(ran, ElementsAreArray(upTo(50))) << "round " << round;
    }
}

TEST(Mailbox, CallsFromTheQueueRunOnTheMainThreadInOrder) {
    Mailbox inbox;
    EngineQueue queue(QStringLiteral("test queue"));
    std::vector<int> arrived; // touched only on the main thread
    bool everyCallOnTheMainThread = true;
    queue.async([&] {
        for (int i = 0; i < 100; ++i) {
            inbox.post([&, i] {
                everyCallOnTheMainThread =
                    everyCallOnTheMainThread && QThread::currentThread() == inbox.thread();
                arrived.push_back(i);
            });
        }
    });
    queue.sync([] {});
    QCoreApplication::processEvents();
    EXPECT_THAT(arrived, ElementsAreArray(upTo(100)));
    EXPECT_TRUE(everyCallOnTheMainThread);
}

TEST(Mailbox, ACallStillWaitingWhenTheMailboxGoesIsDropped) {
    int ran = 0;
    {
        Mailbox inbox;
        inbox.post([&] { ++ran; });
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 0);
}

} // namespace
} // namespace kelvane::test
