// Each agent in its real headless desktop (KWin, GNOME Shell): Qt windows on two virtual
// outputs, Kelvane's save, an output turned off and on again, and every window back within a
// pixel, maximised ones maximised; and a compositor that crashes under Kelvane.
#include "desktop_test.hpp"
#include "engine_test_access.hpp"

#include "kelvane/engine.hpp"
#include "kelvane/memory_layout_store.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <thread>

namespace kelvane::test {
namespace {

// Whether the user moved the gathered windows while the output was gone: then KWin leaves them
// where they are when it returns, and Kelvane alone brings them back (GNOME Shell never does).
class OutputCycleTest : public DesktopTest,
                        public ::testing::TestWithParam<std::tuple<Desktop, Release, bool>> {
protected:
    void SetUp() override { startDesktop(std::get<0>(GetParam()), std::get<1>(GetParam())); }
    void TearDown() override { stopDesktop(); }
};

TEST_P(OutputCycleTest, WindowsComeBackAfterAnOutputWentAndReturned) {
    const bool movedWhileGone = std::get<2>(GetParam());
    ASSERT_TRUE(waitFor([&] { return system_->displays().size() == 2; }));
    Rect left, right;
    for (const DisplayInfo& d : system_->displays()) {
        (d.frame.origin.x == 0 ? left : right) = d.frame;
    }
    ASSERT_EQ(right, Rect(1280, 0, 1280, 800));

    spawn("left one", false);
    spawn("left maximised", true);
    spawn("right one", false);
    spawn("right maximised", false);
    ASSERT_TRUE(waitFor([&] { return system_->windows().size() == 4; }, 20s))
        << system_->windows().size() << " windows";
    for (const LiveWindow& w : system_->windows()) {
        EXPECT_EQ(w.bundleID, "org.kelvane.test");
        EXPECT_GT(w.pid, 0);
    }
    ASSERT_TRUE(place("left one", Rect(40, 60, 500, 400), false));
    ASSERT_TRUE(place("left maximised", left, true));
    ASSERT_TRUE(place("right one", Rect(1400, 80, 600, 450), false));
    ASSERT_TRUE(place("right maximised", right, true));
    const auto saved = frames();

    auto store = std::make_shared<MemoryLayoutStore>();
    Engine engine(system_, store);
    std::vector<EngineEvent> events;
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> restoredAt;
    engine.setOnEvent([&](const EngineEvent& e) {
        events.push_back(e);
        if (e.asRestored() != nullptr && !restoredAt) {
            restoredAt = Clock::now();
        }
    });
    TimePoint now = TimePoint::fromSeconds(800'000'000);
    // The shell's 0.5-second timer, in real time so the compositor carries out the moves between
    // firings; `probe` looks at the desktop every 10 ms meanwhile.
    int firings = 0;
    std::function<void()> probe;
    const auto tick = [&] {
        // Half a second passes first, so the engine's clock keeps pace with the real one.
        for (int step = 0; step < 50; ++step) {
            std::this_thread::sleep_for(10ms);
            if (probe) {
                probe();
            }
        }
        now += 0.5;
        if (engine.isBusy() || ++firings % 2 == 0) {
            engine.tick(now);
        }
    };
    for (int i = 0; i < 4; ++i) {
        tick();
    }
    ASSERT_EQ(store->layouts.size(), 1u) << "the two-output layout is saved";
    ASSERT_EQ(store->layouts.begin()->second->windows.size(), 4u);

    // The right output goes; the compositor gathers its windows on the left one.
    ASSERT_TRUE(session_->setOutput(session_->secondOutput(), false));
    ASSERT_TRUE(waitFor([&] { return system_->displays().size() == 1; }));
    ASSERT_TRUE(waitFor([&] {
        const auto w = window("right one");
        return w && w->frame.origin.x < 1280;
    }));
    engine.screensChanged(now);
    for (int i = 0; i < 30 && (i < 4 || engine.isBusy()); ++i) {
        tick();
    }
    EXPECT_FALSE(engine.isBusy());
    if (movedWhileGone) {
        ASSERT_TRUE(place("right one", Rect(300, 300, 600, 450), false));
        ASSERT_TRUE(place("right maximised", Rect(200, 150, 500, 400), false));
        for (int i = 0; i < 12; ++i) {
            tick(); // saved on the one output as they are now
        }
    }

    // It comes back, and every window is where it was.
    ASSERT_TRUE(session_->setOutput(session_->secondOutput(), true));
    const auto returned = Clock::now();
    ASSERT_TRUE(waitFor([&] { return system_->displays().size() == 2; }));
    events.clear();
    engine.screensChanged(now);
    const auto allBack = [&] {
        const auto current = frames();
        bool all = current.size() == saved.size();
        for (const auto& [title, frame] : saved) {
            all = all && current.count(title) && within1px(current.at(title).first, frame.first) &&
                  current.at(title).second == frame.second;
        }
        return all;
    };
    restoredAt.reset();
    std::optional<Clock::time_point> backAt;
    probe = [&] {
        if (!backAt && allBack()) {
            backAt = Clock::now();
        }
    };
    for (int i = 0; i < 30 && !(restoredAt && backAt); ++i) {
        tick();
    }
    probe = nullptr;
    ASSERT_TRUE(restoredAt);
    EXPECT_TRUE(backAt); // which window is not, below
    for (int i = 0; i < 30 && engine.isBusy(); ++i) {
        tick();
    }
    const auto restored = frames();
    for (const auto& [title, frame] : saved) {
        SCOPED_TRACE(title);
        ASSERT_TRUE(restored.count(title));
        EXPECT_TRUE(within1px(restored.at(title).first, frame.first))
            << ::testing::PrintToString(restored.at(title).first) << " instead of "
            << ::testing::PrintToString(frame.first);
        EXPECT_EQ(restored.at(title).second, frame.second) << "maximised state";
    }
    EXPECT_TRUE(EngineTestAccess(engine).stuck().empty());
    std::int64_t moved = -1;
    for (const EngineEvent& e : events) {
        if (e.asRestored() != nullptr && moved < 0) {
            moved = e.asRestored()->moved;
        }
    }
    if (movedWhileGone) {
        EXPECT_GE(moved, 1) << "the compositor keeps a window the user moved where it is";
    }
    // The restore runs on the first half-second firing after the 2-second quiet period.
    const auto seconds = [&](Clock::time_point t) {
        return std::chrono::duration<double>(t - returned).count();
    };
    if (!backAt) {
        return;
    }
    std::cout << "[ figure   ] " << nameOf(std::get<0>(GetParam()), std::get<1>(GetParam())) << ", "
              << (movedWhileGone ? "moved while gone" : "left alone")
              << ": after the output returned, every window was back at " << seconds(*backAt)
              << " s; the restore ran at " << seconds(*restoredAt) << " s and moved " << moved
              << "\n";
}

INSTANTIATE_TEST_SUITE_P(
    , OutputCycleTest,
    ::testing::Combine(::testing::Values(Desktop::kwin, Desktop::gnomeShell),
                       ::testing::ValuesIn(desktopReleases()), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Desktop, Release, bool>>& info) {
        return nameOf(std::get<0>(info.param), std::get<1>(info.param)) +
               (std::get<2>(info.param) ? "MovedWhileGone" : "LeftAlone");
    });

class CompositorTest : public DesktopTest,
                       public ::testing::TestWithParam<std::tuple<Desktop, Release>> {
protected:
    void SetUp() override { startDesktop(std::get<0>(GetParam()), std::get<1>(GetParam())); }
    void TearDown() override { stopDesktop(); }
};

TEST_P(CompositorTest, ACrashedCompositorLeavesNothingToWaitFor) {
    spawn("lonely", false);
    ASSERT_TRUE(waitFor([&] { return window("lonely").has_value(); }, 20s));
    auto store = std::make_shared<MemoryLayoutStore>();
    Engine engine(system_, store);
    session_->crash();
    ASSERT_TRUE(waitFor([&] { return !system_->isAgentConnected(); }));
    EXPECT_TRUE(system_->windows().empty());
    EXPECT_TRUE(system_->displays().empty());
    system_->move(1, Rect(0, 0, 100, 100));
    engine.screensChanged(TimePoint::fromSeconds(1));
    engine.tick(TimePoint::fromSeconds(2));
    EXPECT_TRUE(EngineTestAccess(engine).stuck().empty());
}

INSTANTIATE_TEST_SUITE_P(, CompositorTest,
                         ::testing::Combine(::testing::Values(Desktop::kwin, Desktop::gnomeShell),
                                            ::testing::ValuesIn(desktopReleases())),
                         [](const ::testing::TestParamInfo<std::tuple<Desktop, Release>>& info) {
                             return nameOf(std::get<0>(info.param), std::get<1>(info.param));
                         });

} // namespace
} // namespace kelvane::test
