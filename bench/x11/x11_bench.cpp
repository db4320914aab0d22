// The X11 window system against a real server: whole-process listing against wmctrl, in-process
// listing and moving, and the round trips a listing costs as the number of windows grows. Starts
// its own Xvfb and openbox.
#include "kelvane/x11/x11_window_system.hpp"

#include "x11_test_session.hpp"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using kelvane::Rect;
using kelvane::X11WindowSystem;
using kelvane::test::TestClient;
using kelvane::test::TestWindowSpec;
using kelvane::test::X11TestSession;

std::unique_ptr<X11TestSession> session;
std::vector<TestClient> clients;
std::size_t windowCount = 0;

// Brings the desktop to exactly n client windows.
void ensureWindows(std::size_t n) {
    if (windowCount > n) {
        for (TestClient& c : clients) {
            session->stop(c);
        }
        clients.clear();
        windowCount = 0;
    }
    if (windowCount < n) {
        TestWindowSpec spec;
        spec.count = static_cast<int>(n - windowCount);
        spec.title = "bench window";
        spec.windowClass = "KelvaneBench";
        spec.width = 300;
        spec.height = 200;
        clients.push_back(session->spawn(spec));
        windowCount += clients.back().windows.size();
        // A large batch may still be being managed: the listing is timed on a quiet desktop.
        if (windowCount < n) {
            X11TestSession::waitFor([&] { return session->clientList().size() >= n; },
                                    std::chrono::seconds(120));
            windowCount = session->clientList().size();
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}

// Every call lists: the cost of a listing is what is measured, not that of one kept.
X11WindowSystem::Options options() {
    X11WindowSystem::Options o;
    o.displayName = session->displayName();
    o.listingKeptAtMost = std::chrono::milliseconds(0);
    return o;
}

// Runs a program on the session's display with its output discarded; wall time in seconds.
double runProcess(const std::vector<std::string>& argv) {
    std::vector<std::string> env = {"DISPLAY=" + session->displayName()};
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) {
            env.push_back(*e);
        }
    }
    std::vector<char*> args, envp;
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    for (const auto& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const std::vector<std::string> ours = {KELVANE_X11_LIST_ONCE};
const std::vector<std::string> wmctrl = {"wmctrl", "-lGpx"};

void BM_RoundTripsPerListing(benchmark::State& state) {
    ensureWindows(static_cast<std::size_t>(state.range(0)));
    X11WindowSystem system(options());
    system.displays();
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = system.windows().size();
    }
    state.counters["windows"] = static_cast<double>(listed);
    state.counters["roundTrips"] = static_cast<double>(system.lastCost().roundTrips);
    state.counters["requests"] = static_cast<double>(system.lastCost().requests);
}
BENCHMARK(BM_RoundTripsPerListing)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

void BM_ListInProcess(benchmark::State& state) {
    ensureWindows(static_cast<std::size_t>(state.range(0)));
    X11WindowSystem system(options());
    system.displays();
    for (auto _ : state) {
        benchmark::DoNotOptimize(system.windows());
    }
    state.counters["roundTrips"] = static_cast<double>(system.lastCost().roundTrips);
}
BENCHMARK(BM_ListInProcess)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Owners200InProcess(benchmark::State& state) {
    ensureWindows(200);
    X11WindowSystem system(options());
    system.displays();
    for (auto _ : state) {
        benchmark::DoNotOptimize(system.windowOwners());
    }
    state.counters["roundTrips"] = static_cast<double>(system.lastCost().roundTrips);
}
BENCHMARK(BM_Owners200InProcess)->Unit(benchmark::kMicrosecond);

void BM_List200WholeProcess_Kelvane(benchmark::State& state) {
    ensureWindows(200);
    for (auto _ : state) {
        state.SetIterationTime(runProcess(ours));
    }
}
BENCHMARK(BM_List200WholeProcess_Kelvane)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_List200WholeProcess_Wmctrl(benchmark::State& state) {
    ensureWindows(200);
    for (auto _ : state) {
        state.SetIterationTime(runProcess(wmctrl));
    }
}
BENCHMARK(BM_List200WholeProcess_Wmctrl)->UseManualTime()->Unit(benchmark::kMillisecond);

// Sends 50 moves and waits until the server has received them all.
void BM_Move50(benchmark::State& state) {
    ensureWindows(200);
    X11WindowSystem system(options());
    const auto windows = system.windows();
    int flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        for (std::size_t i = 0; i < 50 && i < windows.size(); ++i) {
            system.move(windows[i].id, Rect(200 + 10.0 * static_cast<double>(i) + flip * 5,
                                            100 + flip * 7, 400, 300));
        }
        session->sync();
    }
}
BENCHMARK(BM_Move50)->Unit(benchmark::kMicrosecond);

// Sends 50 moves and waits until the window manager has put every one of them in place.
void BM_Move50Landed(benchmark::State& state) {
    ensureWindows(200);
    X11WindowSystem system(options());
    const auto windows = system.windows();
    int flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        std::vector<Rect> targets;
        for (std::size_t i = 0; i < 50; ++i) {
            targets.emplace_back(200 + 10.0 * static_cast<double>(i) + flip * 5, 100 + flip * 7,
                                 400, 300);
            system.move(windows[i].id, targets.back());
        }
        X11WindowSystem observer(options());
        X11TestSession::waitFor([&] {
            const auto now = observer.windows();
            for (std::size_t i = 0; i < 50; ++i) {
                if (now[i].frame != targets[i]) {
                    return false;
                }
            }
            return true;
        });
    }
}
BENCHMARK(BM_Move50Landed)->Unit(benchmark::kMillisecond)->Iterations(20);

// The whole-process ratio, measured side by side: the two programs alternate, and the median
// of each is compared.
void printWholeProcessRatio() {
    ensureWindows(200);
    // Both list every window before either is timed.
    for (const auto* program : {&ours, &wmctrl}) {
        std::string output;
        session->run(*program, output);
        const auto lines = std::count(output.begin(), output.end(), '\n');
        std::printf("%s lists %ld windows\n", (*program)[0].c_str(), static_cast<long>(lines));
    }
    std::vector<double> a, b;
    for (int i = 0; i < 40; ++i) {
        a.push_back(runProcess(ours));
        b.push_back(runProcess(wmctrl));
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    const double ma = a[a.size() / 2], mb = b[b.size() / 2];
    std::printf("whole-process listing of %zu windows, median of 40 alternating runs: "
                "kelvane_x11_list_once %.2f ms, wmctrl -lGpx %.2f ms, ratio %.3f\n",
                windowCount, ma * 1e3, mb * 1e3, ma / mb);
}

// In-process listing of 1,000 windows against 200, measured side by side: the two sizes
// alternate on one desktop (the extra 800 windows on a desktop that is not shown are listed
// all the same, since every client is read), and the medians are compared.
void printListingGrowth() {
    ensureWindows(200);
    X11WindowSystem system(options());
    system.displays();
    const auto timed = [&] {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(system.windows());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> small, large;
    for (int i = 0; i < 30; ++i) {
        small.push_back(timed());
    }
    ensureWindows(1000);
    for (int i = 0; i < 30; ++i) {
        large.push_back(timed());
    }
    std::sort(small.begin(), small.end());
    std::sort(large.begin(), large.end());
    const double ms = small[small.size() / 2], ml = large[large.size() / 2];
    std::printf("in-process listing, median of 30: 200 windows %.2f ms, 1000 windows %.2f ms, "
                "ratio %.2f\n",
                ms * 1e3, ml * 1e3, ml / ms);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string error;
    session = X11TestSession::start(error);
    if (!session) {
        std::fprintf(stderr, "cannot start the X desktop: %s\n", error.c_str());
        return 1;
    }
    printWholeProcessRatio();
    printListingGrowth();
    benchmark::RunSpecifiedBenchmarks();
    for (TestClient& c : clients) {
        session->stop(c);
    }
    session.reset();
    benchmark::Shutdown();
    return 0;
}
