// Two outputs of GNOME Shell swapped in the display settings: the same displays in a new
// arrangement, which Kelvane fits its layout to, every window back on its own output.
#include "desktop_test.hpp"

#include "kelvane/engine.hpp"
#include "kelvane/memory_layout_store.hpp"

#include <gtest/gtest.h>

#include <iostream>

namespace kelvane::test {
namespace {

class GnomeOutputSwapTest : public DesktopTest, public ::testing::TestWithParam<Release> {
protected:
    void SetUp() override { startDesktop(Desktop::gnomeShell, GetParam()); }
    void TearDown() override { stopDesktop(); }
    GnomeSession& gnome() { return static_cast<GnomeSession&>(*session_); }
};

TEST_P(GnomeOutputSwapTest, WindowsFollowTheirOutputsWhenTheyAreSwapped) {
    ASSERT_TRUE(waitFor([&] { return system_->displays().size() == 2; }));
    const std::vector<std::pair<std::string, Rect>> placed = {
        {"left a", Rect(40, 60, 500, 400)},
        {"left b", Rect(600, 300, 400, 300)},
        {"right a", Rect(1400, 80, 600, 450)},
        {"right b", Rect(1900, 350, 300, 300)},
    };
    for (const auto& [title, frame] : placed) {
        spawn(title, false);
    }
    ASSERT_TRUE(waitFor([&] { return system_->windows().size() == placed.size(); }, 20s));
    for (const auto& [title, frame] : placed) {
        ASSERT_TRUE(place(title, frame, false));
    }
    const auto saved = settledFrames();
    // Where each display is now, by uuid.
    const auto origins = [&] {
        std::map<std::string, double> out;
        for (const DisplayInfo& d : system_->displays()) {
            out[d.uuid] = d.frame.origin.x;
        }
        return out;
    };
    const auto before = origins();

    auto store = std::make_shared<MemoryLayoutStore>();
    Engine engine(system_, store);
    TimePoint now = TimePoint::fromSeconds(800'000'000);
    int firings = 0;
    // The shell's half-second timer, in real time so the shell carries out the moves between.
    const auto tick = [&] {
        std::this_thread::sleep_for(500ms);
        now += 0.5;
        if (engine.isBusy() || ++firings % 2 == 0) {
            engine.tick(now);
        }
    };
    for (int i = 0; i < 4; ++i) {
        tick();
    }
    ASSERT_EQ(store->layouts.size(), 1u);

    // What the shell's agent tells, as the program's listener hears it.
    struct Heard : WindowSystemObserver {
        bool displays = false;
        void windowSystemChanged(const WindowSystemChanges& changes) override {
            displays |= changes.displays;
        }
    } heard;
    system_->dispatchEvents(heard);
    heard.displays = false;
    ASSERT_TRUE(gnome().arrangeOutputs(true));
    ASSERT_TRUE(waitFor([&] { return origins() != before; }));
    EXPECT_TRUE(waitFor([&] {
        system_->dispatchEvents(heard);
        return heard.displays;
    })) << "the swap is a change of the displays";
    std::cout << "[ figures  ] right after the swap: " << ::testing::PrintToString(frames())
              << "\n";
    engine.screensChanged(now);
    for (int i = 0; i < 40 && (i < 4 || engine.isBusy()); ++i) {
        tick();
    }
    EXPECT_FALSE(engine.isBusy());
    // Each window where it was on its own output, which is now on the other side.
    const auto after = origins();
    int back = 0;
    double largest = 0;
    for (const auto& [title, frame] : placed) {
        SCOPED_TRACE(title);
        const Rect was = saved.at(title).first;
        std::string uuid;
        for (const auto& [display, x] : before) {
            if (x == (was.origin.x < 1280 ? 0.0 : 1280.0)) {
                uuid = display;
            }
        }
        const double shift = after.at(uuid) - before.at(uuid);
        const Rect expected(was.origin.x + shift, was.origin.y, was.size.width, was.size.height);
        const auto w = window(title);
        ASSERT_TRUE(w);
        EXPECT_TRUE(within1px(w->frame, expected))
            << ::testing::PrintToString(w->frame) << " instead of "
            << ::testing::PrintToString(expected);
        back += within1px(w->frame, expected) ? 1 : 0;
        largest = std::max({largest, std::fabs(w->frame.origin.x - expected.origin.x),
                            std::fabs(w->frame.origin.y - expected.origin.y)});
    }
    std::cout << "[ figures  ] " << nameOf(Desktop::gnomeShell, GetParam())
              << ", outputs swapped: " << back << "/" << placed.size()
              << " windows on their outputs, largest error " << largest << " px\n";
}

INSTANTIATE_TEST_SUITE_P(, GnomeOutputSwapTest, ::testing::ValuesIn(desktopReleases()),
                         releaseName<Desktop::gnomeShell>);

} // namespace
} // namespace kelvane::test
