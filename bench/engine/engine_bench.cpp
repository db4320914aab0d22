// The engine's steady costs, each beside the window-system work it cannot avoid, measured in the
// same run so the ratio holds on any machine: an idle tick against reading and keying the
// displays, an unchanged periodic capture against listing windows and owners, and the matcher's
// worst case.
#include "engine_test_access.hpp"
#include "kelvane/engine.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/memory_layout_store.hpp"
#include "kelvane/scripted_window_system.hpp"
#include "kelvane/window_matcher.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace kelvane {
namespace {

TimePoint at(double seconds) {
    return TimePoint::fromSeconds(seconds);
}

// Three displays and `windows` ordinary windows of ten applications spread over them.
struct Desktop {
    std::shared_ptr<ScriptedWindowSystem> world = std::make_shared<ScriptedWindowSystem>();
    std::shared_ptr<MemoryLayoutStore> store = std::make_shared<MemoryLayoutStore>();
    Engine engine{world, store};
    test::EngineTestAccess steps{engine};

    explicit Desktop(int windows) {
        world->addDisplay("37D8832A-2D66-02CA-B9F7-8F30A301B230", Rect(0, 0, 1512, 982));
        world->addDisplay("9C1E4F52-7A3B-4D21-8E55-0B6A2F3C9D10", Rect(1512, 0, 2560, 1440));
        world->addDisplay("F0A1B2C3-D4E5-4F60-8192-A3B4C5D6E7F8", Rect(-1920, 0, 1920, 1080));
        for (int i = 0; i < windows; ++i) {
            const int app = i % 10;
            world->addWindow("com.example.application" + std::to_string(app), 500 + app,
                             static_cast<WindowNumber>(1000 + i),
                             "Document " + std::to_string(i) + " - Project Kelvane notes",
                             Rect(-1800 + 70.0 * i, 40 + 10.0 * i, 800, 600));
        }
    }
};

void BM_IdleTick(benchmark::State& state) {
    Desktop desktop(20);
    desktop.engine.tick(at(0)); // knows the configuration and has just saved
    for (auto _ : state) {
        desktop.engine.tick(at(1)); // no save due
    }
    if (desktop.steps.lastSaveAt() != at(0) || desktop.engine.isBusy()) {
        state.SkipWithError("the tick did more than an idle tick");
    }
}
BENCHMARK(BM_IdleTick);

void BM_IdleTickBaseline_DisplaysAndKey(benchmark::State& state) {
    Desktop desktop(20);
    for (auto _ : state) {
        const DisplayConfiguration displays = desktop.steps.currentDisplays();
        std::string key = configurationKey(displays);
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_IdleTickBaseline_DisplaysAndKey);

void BM_UnchangedCapture50(benchmark::State& state) {
    Desktop desktop(50);
    const DisplayConfiguration displays = desktop.steps.currentDisplays();
    desktop.steps.capture(displays, at(0), Announce::no);
    const std::int64_t writes = desktop.store->writes;
    for (auto _ : state) {
        benchmark::DoNotOptimize(desktop.steps.capture(displays, at(5), Announce::no));
    }
    if (desktop.store->writes != writes) {
        state.SkipWithError("an unchanged capture wrote");
    }
}
BENCHMARK(BM_UnchangedCapture50);

void BM_UnchangedCaptureBaseline_WindowsAndOwners(benchmark::State& state) {
    Desktop desktop(50);
    for (auto _ : state) {
        std::vector<LiveWindow> windows = desktop.world->windows();
        OwnerMap owners = desktop.world->windowOwners();
        benchmark::DoNotOptimize(windows);
        benchmark::DoNotOptimize(owners);
    }
}
BENCHMARK(BM_UnchangedCaptureBaseline_WindowsAndOwners);

// One application, no window numbers and titles that never match: every saved window goes
// through the title step over all live windows and then the size step over all that are left.
void BM_MatchWorstCase200(benchmark::State& state) {
    std::vector<SavedWindow> saved;
    std::vector<LiveWindow> live;
    for (int i = 0; i < 200; ++i) {
        saved.push_back(SavedWindow::withTitle("com.example.editor", 500, std::nullopt,
                                               "Saved document " + std::to_string(i),
                                               Rect(10.0 * i, 0, 600 + i, 400)));
        live.push_back(LiveWindow{i + 1, "com.example.editor", 500, std::nullopt,
                                  "Open document " + std::to_string(i),
                                  Rect(5.0 * i, 50, 600 + (199 - i), 400)});
    }
    const OwnerMap owners;
    std::size_t moves = 0;
    for (auto _ : state) {
        const std::vector<WindowMove> result = WindowMatcher::match(saved, live, owners);
        moves = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    if (moves != 200) {
        state.SkipWithError("not every pair was made by size");
    }
}
BENCHMARK(BM_MatchWorstCase200)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kelvane
