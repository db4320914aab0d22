// Costs of the core's hot paths: keys on every tick, digests, layout documents and cached
// store lookups.
#include "kelvane/file_layout_store.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/layout_json.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace kelvane {
namespace {

DisplayConfiguration threeDisplays() {
    return DisplayConfiguration({
        {"C3D4E5F6-0000-4000-8000-000000000003", Rect(-2560, -360, 2560, 1440)},
        {"A1B2C3D4-0000-4000-8000-000000000001", Rect(0, 0, 1512, 982)},
        {"B2C3D4E5-0000-4000-8000-000000000002", Rect(1512, 0, 1920, 1080)},
    });
}

Layout layoutWithWindows(const DisplayConfiguration& c, int count) {
    Layout layout{configurationKey(c),
                  TimePoint::fromSeconds(756123456.25),
                  {},
                  c.displays(),
                  "6F9619FF-8B86-D011-B42D-00C04FC964FF"};
    for (int i = 0; i < count; ++i) {
        layout.windows.push_back(SavedWindow::withTitle(
            "com.example.application" + std::to_string(i % 12), 400 + i % 12,
            static_cast<WindowNumber>(1000 + i), "Document " + std::to_string(i),
            Rect(20.5 * i, 40 + i, 800 + i, 600.25)));
    }
    return layout;
}

void BM_ConfigurationKeyOfThreeDisplays(benchmark::State& state) {
    const DisplayConfiguration c = threeDisplays();
    for (auto _ : state) {
        benchmark::DoNotOptimize(configurationKey(c));
    }
}
BENCHMARK(BM_ConfigurationKeyOfThreeDisplays);

void BM_ShortDigestOf150Bytes(benchmark::State& state) {
    const std::string key = configurationKey(threeDisplays()).substr(0, 150);
    for (auto _ : state) {
        benchmark::DoNotOptimize(shortDigest(key));
    }
    state.SetLabel(std::to_string(key.size()) + " bytes");
}
BENCHMARK(BM_ShortDigestOf150Bytes);

void BM_EncodeLayout50Windows(benchmark::State& state) {
    const Layout layout = layoutWithWindows(threeDisplays(), 50);
    for (auto _ : state) {
        benchmark::DoNotOptimize(encodeLayout(layout));
    }
}
BENCHMARK(BM_EncodeLayout50Windows);

void BM_DecodeLayout50Windows(benchmark::State& state) {
    const std::string document = *encodeLayout(layoutWithWindows(threeDisplays(), 50));
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeLayout(document));
    }
    state.SetLabel(std::to_string(document.size()) + " bytes");
}
BENCHMARK(BM_DecodeLayout50Windows);

void BM_EncodeAndDecodeLayout50Windows(benchmark::State& state) {
    const Layout layout = layoutWithWindows(threeDisplays(), 50);
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeLayout(*encodeLayout(layout)));
    }
}
BENCHMARK(BM_EncodeAndDecodeLayout50Windows);

// The lookup the engine makes on every restore and capture, served from the cache; the
// argument is the number of windows in the layout. The layout is shared, not copied, so the
// cost should not grow with it.
void BM_CachedFileStoreLookup(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("kelvane-bench-" + std::to_string(::getpid()));
    const DisplayConfiguration c = threeDisplays();
    {
        FileLayoutStore store(folder);
        store.save(layoutWithWindows(c, static_cast<int>(state.range(0))), c);
        for (auto _ : state) {
            benchmark::DoNotOptimize(store.layout(c));
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CachedFileStoreLookup)->Arg(0)->Arg(10)->Arg(50);

// The key and its digest, which a lookup makes only when the displays differ from the last.
void BM_KeyAndDigestOfThreeDisplays(benchmark::State& state) {
    const DisplayConfiguration c = threeDisplays();
    for (auto _ : state) {
        benchmark::DoNotOptimize(shortDigest(configurationKey(c)));
    }
}
BENCHMARK(BM_KeyAndDigestOfThreeDisplays);

} // namespace
} // namespace kelvane
