#include "app_test_support.hpp"
#include "model/save_tick.hpp"

#include <QTest>

#include <gmock/gmock.h>

namespace kelvane {
namespace {

// The tick timer's handler, driven by hand over a real engine: whether a firing ticked shows
// in the window system's display listings.
class SaveTickTest : public ::testing::Test {
protected:
    SaveTickTest()
        : system(std::make_shared<ScriptedWindowSystem>()),
          engine(std::make_shared<Engine>(system, std::make_shared<MemoryLayoutStore>())),
          tick(engine, [this] { return now; }) {
        system->addDisplay("D1", Rect(0, 0, 1920, 1080));
    }

    // Fires once; whether the engine ticked.
    bool fire() {
        const auto before = tick.engineTickCount();
        now += 0.5;
        tick.fire();
        return tick.engineTickCount() > before;
    }

    std::shared_ptr<ScriptedWindowSystem> system;
    std::shared_ptr<Engine> engine;
    TimePoint now = test::nineFortyOne();
    SaveTick tick;
};

TEST_F(SaveTickTest, AnIdleEngineTicksOnEverySecondFiring) {
    EXPECT_FALSE(fire());
    EXPECT_TRUE(fire());
    EXPECT_FALSE(fire());
    EXPECT_TRUE(fire());
    EXPECT_EQ(tick.tickCount(), 4);
}

TEST_F(SaveTickTest, ABusyEngineTicksOnEveryFiringAndTheCountRunsOn) {
    EXPECT_FALSE(fire()); // count 1, idle
    engine->screensChanged(now);
    ASSERT_TRUE(engine->isBusy());
    EXPECT_TRUE(fire()); // 2
    EXPECT_TRUE(fire()); // 3: odd, but busy
    EXPECT_TRUE(fire()); // 4
    // Settled and verified at last: idle again, and odd counts are skipped once more.
    while (engine->isBusy()) {
        fire();
    }
    const bool nextOdd = tick.tickCount() % 2 == 0;
    EXPECT_EQ(fire(), !nextOdd);
}

// Some docks and drivers change the monitors without a RandR event: the firing between two
// ticks reads the displays alone, so settling starts half a second sooner.
TEST_F(SaveTickTest, TheFiringsBetweenTicksNoticeDisplaysThatChangedWithoutAnEvent) {
    EXPECT_FALSE(fire());
    EXPECT_TRUE(fire()) << "the configuration is known from here on";
    const auto displays = system->displaysCalls;
    const auto listings = system->windowsCalls;
    EXPECT_FALSE(fire());
    EXPECT_FALSE(engine->isBusy()) << "nothing changed";
    EXPECT_TRUE(fire());
    system->addDisplay("D2", Rect(1920, 0, 1280, 1024));
    const auto beforeCheck = system->displaysCalls;
    EXPECT_FALSE(fire());
    EXPECT_EQ(system->displaysCalls, beforeCheck + 1) << "one read of the displays";
    EXPECT_TRUE(engine->isBusy());
    EXPECT_TRUE(tick.deadlineTimer().isActive()) << "and the settled layout is due at its deadline";
    EXPECT_GT(system->displaysCalls, displays);
    EXPECT_EQ(system->windowsCalls, listings) << "a check lists no window";
}

TEST_F(SaveTickTest, TheTimerFirstWaitsASecondThenRepeatsEveryHalfSecond) {
    tick.start();
    EXPECT_TRUE(tick.timer().isActive());
    EXPECT_EQ(tick.timer().interval(), SaveTick::firstDelayMilliseconds);
    EXPECT_EQ(tick.timer().timerType(), Qt::CoarseTimer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tick.tickCount() >= 1; }, 5000));
    EXPECT_EQ(tick.timer().interval(), SaveTick::intervalMilliseconds);
    EXPECT_FALSE(tick.timer().isSingleShot());
}

TEST_F(SaveTickTest, ABusyEngineIsTickedRightAtItsDeadline) {
    EXPECT_FALSE(tick.deadlineTimer().isActive()) << "nothing is due while idle";
    engine->screensChanged(now);
    tick.followDeadline();
    ASSERT_TRUE(tick.deadlineTimer().isActive());
    EXPECT_TRUE(tick.deadlineTimer().isSingleShot());
    EXPECT_EQ(tick.deadlineTimer().timerType(), Qt::PreciseTimer);
    // Never early: a tick a moment before the deadline would find nothing to do.
    EXPECT_GE(tick.deadlineTimer().interval(), 2000);

    // At the deadline the configuration has settled, and the verification is due next.
    const test::EngineTestAccess state(*engine);
    now += state.settings().quietPeriod;
    tick.fireAtDeadline();
    EXPECT_FALSE(state.tracker().has_value());
    ASSERT_TRUE(state.verifyAt().has_value());
    EXPECT_TRUE(tick.deadlineTimer().isActive());
    now = *state.verifyAt();
    tick.fireAtDeadline();
    EXPECT_FALSE(engine->isBusy());
    EXPECT_FALSE(tick.deadlineTimer().isActive());
    EXPECT_EQ(tick.tickCount(), 0) << "deadline ticks are not firings of the timer";
}

} // namespace
} // namespace kelvane
