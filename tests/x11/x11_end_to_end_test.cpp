// The engine over the real X11 window system: a layout saved on two monitors comes back after
// one monitor went away and returned.
#include "engine_test_access.hpp"
#include "kelvane/engine.hpp"
#include "kelvane/memory_layout_store.hpp"
#include "kelvane/x11/x11_window_system.hpp"

#include "x11_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>

namespace kelvane::test {
namespace {

class X11EndToEndTest : public X11Fixture {
protected:
    // Drives the engine as the shell's 0.5-second timer does: every firing while the engine is
    // busy, every second one otherwise. The clock is the test's; between firings the window
    // manager gets a moment to carry out the moves.
    void tickFor(double seconds) {
        // Clock and firing count carry over between calls, so engine time never runs backwards. An
        // idle engine is ticked once per simulated second: tickFor(2) makes four firings and ticks
        // on two of them. Each firing sleeps only 20 ms, so 30 simulated seconds cost about 1.2
        // real ones.
        for (double t = 0; t < seconds; t += 0.5) {
            now_ += 0.5;
            ++firings_;
            if (engine_->isBusy() || firings_ % 2 == 0) {
                engine_->tick(now_);
            }
            session().sync();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::map<xcb_window_t, std::vector<int>> frames(const std::vector<xcb_window_t>& windows) {
        std::map<xcb_window_t, std::vector<int>> out;
        for (const xcb_window_t w : windows) {
            // Each window must still have a frame, as the optional is dereferenced unchecked.
            out[w] = *session().frameOf(w);
        }
        return out;
    }

    std::unique_ptr<Engine> engine_;
    TimePoint now_ = TimePoint::fromSeconds(800'000'000);
    int firings_ = 0;
};

TEST_F(X11EndToEndTest, WindowsReturnToTheMonitorThatCameBack) {
    // The two monitors split 2560 by 1440 pixels: the left one covers x from 0 to 1279, the right
    // one starts at 1280.
    ASSERT_EQ(session().run({"xrandr", "--setmonitor", "left", "1280/340x1440/190+0+0", "screen"}),
              0);
    ASSERT_EQ(
        session().run({"xrandr", "--setmonitor", "right", "1280/340x1440/190+1280+0", "none"}), 0);

    struct Placed {
        const char* title;
        int x, y, width, height;
    };
    const Placed placed[] = {{"left one", 40, 60, 500, 400},
                             {"left two", 600, 500, 520, 380},
                             {"right one", 1400, 80, 600, 450},
                             {"right two", 1900, 700, 560, 500},
                             {"right three", 1350, 900, 300, 300}};
    std::vector<xcb_window_t> windows, onRight;
    for (const Placed& p : placed) {
        TestWindowSpec spec;
        spec.title = p.title;
        // Takes the first two letters of the title, so windows on one side share a class ("E2Ele"
        // or "E2Eri") and differ by title and geometry.
        spec.windowClass = std::string("E2E") + p.title[0] + p.title[1];
        spec.x = p.x;
        spec.y = p.y;
        spec.width = p.width;
        spec.height = p.height;
        const TestClient client = spawn(spec);
        ASSERT_EQ(client.windows.size(), 1u) << p.title;
        windows.push_back(client.windows[0]);
        if (p.x >= 1280) {
            onRight.push_back(client.windows[0]);
        }
    }
    const TestClient xterm = spawnXterm("E2ETerm", "terminal on the right");
    ASSERT_EQ(xterm.windows.size(), 1u);
    // spawnXterm takes no position, so the terminal is moved onto the right monitor, and the move
    // is awaited before the frames are recorded.
    session().placeFrame(xterm.windows[0], 1700, 300);
    ASSERT_TRUE(
        X11TestSession::waitFor([&] { return (*session().frameOf(xterm.windows[0]))[0] == 1700; }));
    windows.push_back(xterm.windows[0]);
    onRight.push_back(xterm.windows[0]);
    // The reference for the final comparison, read before the engine exists and so before it could
    // move anything.
    const auto saved = frames(windows);

    auto system = std::make_shared<X11WindowSystem>(
        X11WindowSystem::Options{session().displayName(), "/proc/sys/kernel/random/boot_id"});
    auto store = std::make_shared<MemoryLayoutStore>();
    engine_ = std::make_unique<Engine>(system, store);
    std::vector<EngineEvent> events;
    engine_->setOnEvent([&](const EngineEvent& e) { events.push_back(e); });
    tickFor(2);
    ASSERT_EQ(store->layouts.size(), 1u) << "the two-monitor layout is saved";
    ASSERT_EQ(store->layouts.begin()->second->windows.size(), windows.size());

    // The right monitor goes; the window manager gathers its windows on the left one.
    ASSERT_EQ(session().run({"xrandr", "--delmonitor", "right"}), 0);
    // The test does the gathering itself. The four windows get x 100, 160, 220 and 280 and y 150,
    // 190, 230 and 270, all left of 1280 and no two on the same spot.
    int slot = 0;
    for (const xcb_window_t w : onRight) {
        session().placeFrame(w, 100 + 60 * slot, 150 + 40 * slot);
        ++slot;
    }
    // The engine hears of the change only once the windows have left the right half, so it meets a
    // settled desktop.
    ASSERT_TRUE(X11TestSession::waitFor([&] {
        for (const xcb_window_t w : onRight) {
            if ((*session().frameOf(w))[0] >= 1280) {
                return false;
            }
        }
        return true;
    }));
    engine_->screensChanged(now_);
    tickFor(12);
    EXPECT_FALSE(engine_->isBusy());
    EXPECT_EQ(system->displays().size(), 1u);

    // It comes back, and the windows follow.
    ASSERT_EQ(
        session().run({"xrandr", "--setmonitor", "right", "1280/340x1440/190+1280+0", "none"}), 0);
    // Drops the events of the removal, so that a restore found below belongs to the monitor's
    // return.
    events.clear();
    engine_->screensChanged(now_);
    tickFor(30);
    EXPECT_FALSE(engine_->isBusy());
    const auto restore = std::find_if(events.begin(), events.end(), [](const EngineEvent& e) {
        return e.asRestored() != nullptr;
    });
    ASSERT_NE(restore, events.end());
    // Four windows: three placed ones with x from 1280 up, and the terminal. Those on the left
    // must not be counted as moved.
    EXPECT_EQ(restore->asRestored()->moved, static_cast<std::int64_t>(onRight.size()));

    const auto restored = frames(windows);
    for (const xcb_window_t w : windows) {
        SCOPED_TRACE(w);
        for (std::size_t i = 0; i < 4; ++i) {
            // Compares x, y, width and height in turn, allowing one pixel of difference in each.
            EXPECT_LE(std::abs(restored.at(w)[i] - saved.at(w)[i]), 1)
                << "edge " << i << ": " << restored.at(w)[i] << " against " << saved.at(w)[i];
        }
    }
    EXPECT_TRUE(EngineTestAccess(*engine_).stuck().empty());
}

} // namespace
} // namespace kelvane::test
