// How long the built program takes from a display change that RandR announces to the last
// window put back: its own Xvfb and openbox, five windows, the output switched off, the windows
// moved away as a window manager would, and the output switched on again, at spread phases of
// the program's tick. Prints every cycle, the median and the spread.
#include "test_processes.hpp"
#include "x11_test_session.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using kelvane::test::TestClient;
using kelvane::test::TestWindowSpec;
using kelvane::test::X11TestSession;
using Clock = std::chrono::steady_clock;

bool allAt(X11TestSession& s, const std::vector<xcb_window_t>& windows,
           const std::vector<std::vector<int>>& frames) {
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const auto now = s.frameOf(windows[i]);
        if (!now || *now != frames[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 11;
    std::string error;
    auto session = X11TestSession::start(error);
    if (!session) {
        std::fprintf(stderr, "cannot start the X desktop: %s\n", error.c_str());
        return 1;
    }
    std::vector<TestClient> clients;
    std::vector<xcb_window_t> windows;
    for (int i = 0; i < 5; ++i) {
        TestWindowSpec spec;
        spec.windowClass = "Latency" + std::to_string(i);
        spec.x = 200 + 350 * i;
        spec.y = 150 + 120 * i;
        clients.push_back(session->spawn(spec));
        windows.push_back(clients.back().windows.at(0));
    }
    session->sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<std::vector<int>> saved;
    for (const xcb_window_t w : windows) {
        saved.push_back(*session->frameOf(w));
    }

    // The program with a home of its own, onboarded, without the system bus.
    char home[] = "/tmp/kelvane-latency-XXXXXX";
    if (mkdtemp(home) == nullptr) {
        return 1;
    }
    const std::string h = home;
    std::filesystem::create_directories(h + "/config/Kelvane");
    std::ofstream(h + "/config/Kelvane/Kelvane.conf") << "[General]\nonboarded=true\n";
    kelvane::test::Spawn program;
    program.argv = {KELVANE_APP_EXECUTABLE};
    program.environment = {"DISPLAY=" + session->displayName(),
                           "QT_QPA_PLATFORM=xcb",
                           "HOME=" + h,
                           "XDG_CONFIG_HOME=" + h + "/config",
                           "XDG_DATA_HOME=" + h + "/data",
                           "XDG_RUNTIME_DIR=" + h,
                           "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + h + "/no-bus"};
    const pid_t kelvane = kelvane::test::spawnProcess(program);
    const bool savedOnce = X11TestSession::waitFor(
        [&] {
            return std::filesystem::exists(h + "/data/Kelvane") &&
                   !std::filesystem::is_empty(h + "/data/Kelvane");
        },
        std::chrono::seconds(20));
    if (!savedOnce) {
        std::fprintf(stderr, "the program saved nothing\n");
        kelvane::test::endProcess(kelvane);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));

    std::mt19937 random(42);
    std::uniform_int_distribution<int> phase(0, 999);
    std::vector<double> latencies;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        session->run({"xrandr", "--output", "screen", "--off"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (std::size_t i = 0; i < windows.size(); ++i) {
            session->placeFrame(windows[i], 40 + 30 * static_cast<int>(i), 60);
        }
        X11TestSession::waitFor([&] { return !allAt(*session, windows, saved); });
        std::this_thread::sleep_for(std::chrono::milliseconds(phase(random)));
        session->run({"xrandr", "--output", "screen", "--auto"});
        const auto changed = Clock::now();
        const bool back = X11TestSession::waitFor([&] { return allAt(*session, windows, saved); },
                                                  std::chrono::seconds(30));
        const double seconds = std::chrono::duration<double>(Clock::now() - changed).count();
        std::printf("cycle %2d: %s %.3f s\n", cycle + 1,
                    back ? "restored in" : "NOT restored after", seconds);
        std::fflush(stdout);
        if (back) {
            latencies.push_back(seconds);
        }
        // The verification pass, and the engine idle again.
        std::this_thread::sleep_for(std::chrono::seconds(6));
    }
    kelvane::test::endProcess(kelvane);
    std::filesystem::remove_all(h);
    for (TestClient& c : clients) {
        session->stop(c);
    }
    if (latencies.empty()) {
        return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    const double median =
        latencies.size() % 2 == 1
            ? latencies[latencies.size() / 2]
            : (latencies[latencies.size() / 2 - 1] + latencies[latencies.size() / 2]) / 2;
    std::printf("restore latency over %zu announced display changes: median %.3f s, min %.3f s, "
                "max %.3f s, spread (max - min) %.3f s\n",
                latencies.size(), median, latencies.front(), latencies.back(),
                latencies.back() - latencies.front());
    return 0;
}
