// Costs of the file stores as their folders grow: snapshot names listed and a snapshot saved
// with 3 and 1,000 snapshots kept, and the first lookup of a fresh layout store with 1 and
// 10,000 configurations stored. Each pair runs in one process, side by side.
#include "kelvane/file_layout_store.hpp"
#include "kelvane/file_snapshot_store.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/layout_json.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kelvane {
namespace {

DisplayConfiguration twoDisplays() {
    return DisplayConfiguration({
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

// A folder of its own for each benchmark, removed when it ends.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& what)
        : path_(std::filesystem::temp_directory_path() /
                ("kelvane-bench-" + what + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Written directly rather than through the store: a thousand flushed saves would take longer
// than the measurement.
void fillSnapshots(const std::filesystem::path& folder, int count) {
    const Layout layout = layoutWithWindows(twoDisplays(), 20);
    for (int i = 0; i < count; ++i) {
        const std::string name = "arrangement " + std::to_string(i);
        writeFile(folder / FileSnapshotStore::fileName(name), *encodeSnapshot({name, layout}));
    }
}

// The running application's store: one object for its whole life, asked again and again.
void BM_SnapshotNames(benchmark::State& state) {
    BenchFolder folder("snapshot-names");
    fillSnapshots(folder.path(), static_cast<int>(state.range(0)));
    const FileSnapshotStore store(folder.path());
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.names());
    }
}
BENCHMARK(BM_SnapshotNames)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A save as the application makes it: the document written, then the names listed again for
// the menu.
void BM_SnapshotSaveThenNames(benchmark::State& state) {
    BenchFolder folder("snapshot-save");
    fillSnapshots(folder.path(), static_cast<int>(state.range(0)));
    FileSnapshotStore store(folder.path());
    const Snapshot snapshot{"arrangement 1", layoutWithWindows(twoDisplays(), 20)};
    store.names();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.save(snapshot));
        benchmark::DoNotOptimize(store.names());
    }
}
BENCHMARK(BM_SnapshotSaveThenNames)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The command line without a running instance: a fresh store reads the folder once.
void BM_SnapshotNamesOfAFreshStore(benchmark::State& state) {
    BenchFolder folder("snapshot-fresh");
    fillSnapshots(folder.path(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const FileSnapshotStore store(folder.path());
        benchmark::DoNotOptimize(store.names());
    }
}
BENCHMARK(BM_SnapshotNamesOfAFreshStore)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Start-up: a fresh store's first lookup, with the folder holding this many configurations
// (one real one, found; the others' files stand beside it, as a long use leaves them).
void BM_FirstLayoutLookup(benchmark::State& state) {
    BenchFolder folder("first-lookup");
    const DisplayConfiguration c = twoDisplays();
    const std::string document = *encodeLayout(layoutWithWindows(c, 50));
    writeFile(folder.path() / ("layout-" + configurationDigest(c) + ".json"), document);
    char name[32];
    for (int i = 1; i < state.range(0); ++i) {
        std::snprintf(name, sizeof name, "layout-%016x.json", i);
        writeFile(folder.path() / name, document);
        std::snprintf(name, sizeof name, "set-%016x.json", i);
        writeFile(folder.path() / name, document);
    }
    for (auto _ : state) {
        FileLayoutStore store(folder.path());
        benchmark::DoNotOptimize(store.layout(c));
    }
}
BENCHMARK(BM_FirstLayoutLookup)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kelvane
