// A restore on KWin that KWin cannot do itself: the layout was saved by an earlier run of
// Kelvane, the windows were moved since, and when an output goes and comes back KWin puts them
// where they last were while Kelvane puts them where that layout says.
#include "desktop_test.hpp"

#include "kelvane/engine.hpp"
#include "kelvane/memory_layout_store.hpp"

#include <gtest/gtest.h>

#include <iostream>

namespace kelvane::test {
namespace {

class KWinOwnRestoreTest : public DesktopTest, public ::testing::TestWithParam<Release> {
protected:
    void SetUp() override { startDesktop(Desktop::kwin, GetParam()); }
    void TearDown() override { stopDesktop(); }
};

TEST_P(KWinOwnRestoreTest, WindowsComeBackToALayoutOfAnEarlierRun) {
    ASSERT_TRUE(waitFor([&] { return system_->displays().size() == 2; }));
    const std::vector<std::pair<std::string, Rect>> earlier = {
        {"left", Rect(40, 60, 500, 400)},
        {"right a", Rect(1400, 80, 600, 450)},
        {"right b", Rect(1900, 300, 300, 300)},
    };
    for (const auto& [title, frame] : earlier) {
        spawn(title, false);
    }
    ASSERT_TRUE(waitFor([&] { return system_->windows().size() == earlier.size(); }, 20s));
    for (const auto& [title, frame] : earlier) {
        ASSERT_TRUE(place(title, frame, false));
    }
    auto store = std::make_shared<MemoryLayoutStore>();
    TimePoint now = TimePoint::fromSeconds(800'000'000);
    {
        // The earlier run saves this arrangement and ends.
        Engine earlierRun(system_, store);
        earlierRun.tick(now);
        ASSERT_EQ(store->layouts.size(), 1u);
    }
    // Rearranged while Kelvane was not running: KWin knows only this arrangement.
    const std::vector<std::pair<std::string, Rect>> since = {
        {"left", Rect(300, 300, 500, 400)},
        {"right a", Rect(1300, 400, 600, 450)},
        {"right b", Rect(2100, 100, 300, 300)},
    };
    for (const auto& [title, frame] : since) {
        ASSERT_TRUE(place(title, frame, false));
    }
    ASSERT_TRUE(session_->setOutput(session_->secondOutput(), false));
    ASSERT_TRUE(waitFor([&] { return system_->displays().size() == 1; }));

    // This run starts on one output and sees the other come back.
    Engine engine(system_, store);
    std::vector<EngineEvent> events;
    engine.setOnEvent([&](const EngineEvent& e) { events.push_back(e); });
    int firings = 0;
    const auto tick = [&] {
        std::this_thread::sleep_for(500ms);
        now += 0.5;
        if (engine.isBusy() || ++firings % 2 == 0) {
            engine.tick(now);
        }
    };
    engine.tick(now);
    ASSERT_TRUE(session_->setOutput(session_->secondOutput(), true));
    ASSERT_TRUE(waitFor([&] { return system_->displays().size() == 2; }));
    // KWin first puts the windows where it last had them.
    const bool kwinPutThemBack = waitFor([&] {
        const auto w = window("right b");
        return w && within1px(w->frame, since[2].second);
    });
    engine.screensChanged(now);
    for (int i = 0; i < 40 && (i < 4 || engine.isBusy()); ++i) {
        tick();
    }
    int back = 0;
    double largest = 0;
    for (const auto& [title, frame] : earlier) {
        SCOPED_TRACE(title);
        const auto w = window(title);
        ASSERT_TRUE(w);
        EXPECT_TRUE(within1px(w->frame, frame))
            << ::testing::PrintToString(w->frame) << " instead of "
            << ::testing::PrintToString(frame);
        back += within1px(w->frame, frame) ? 1 : 0;
        largest = std::max({largest, std::fabs(w->frame.origin.x - frame.origin.x),
                            std::fabs(w->frame.origin.y - frame.origin.y)});
    }
    std::int64_t moved = 0;
    for (const EngineEvent& e : events) {
        if (const auto* restored = e.asRestored()) {
            moved += restored->moved;
        }
    }
    EXPECT_GE(moved, static_cast<std::int64_t>(earlier.size()))
        << "Kelvane's moves brought them there";
    std::cout << "[ figures  ] " << nameOf(Desktop::kwin, GetParam())
              << ", a layout of an earlier run: " << back << "/" << earlier.size()
              << " windows back, largest error " << largest << " px, "
              << (kwinPutThemBack ? "after KWin had put them where it last had them"
                                  : "KWin had not moved them")
              << ", Kelvane's moves: " << moved << "\n";
}

INSTANTIATE_TEST_SUITE_P(, KWinOwnRestoreTest, ::testing::ValuesIn(desktopReleases()),
                         releaseName<Desktop::kwin>);

} // namespace
} // namespace kelvane::test
