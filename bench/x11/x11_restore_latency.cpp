// How long the built program takes from a display change to the last window put back: its own
// Xvfb and openbox, five windows, at spread phases of the program's tick. Cycles alternate two
// kinds of change: one RandR announces (the output switched off, the windows moved away as a
// window manager would, the output switched on again) and one it does not (a monitor set by
// hand while the program is idle and deleted again, as some docks and drivers do). Programs
// given as arguments (an earlier build, say) run one after the other in the same run; without,
// the built one. Prints every cycle, and the median and spread of each program and kind.
#include "test_processes.hpp"
#include "x11_test_session.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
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

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void report(const std::string& program, const char* kind, const std::vector<double>& latencies,
            int cycles) {
    if (latencies.empty()) {
        std::printf("%s, %s: no window came back in %d cycles\n", program.c_str(), kind, cycles);
        return;
    }
    const auto [low, high] = std::minmax_element(latencies.begin(), latencies.end());
    std::printf("%s, %s: median %.3f s over %zu of %d cycles, min %.3f s, max %.3f s, spread "
                "%.3f s\n",
                program.c_str(), kind, medianOf(latencies), latencies.size(), cycles, *low, *high,
                *high - *low);
}

struct Latencies {
    std::vector<double> announced;
    std::vector<double> unannounced;
};

// Starts the program with a home of its own, onboarded, without the system bus, and runs the
// cycles against it. Absent when it saved nothing.
std::optional<Latencies> measure(X11TestSession& session, const std::string& executable,
                                 const std::vector<xcb_window_t>& windows,
                                 const std::vector<std::vector<int>>& saved, int cycles) {
    char home[] = "/tmp/kelvane-latency-XXXXXX";
    if (mkdtemp(home) == nullptr) {
        return std::nullopt;
    }
    const std::string h = home;
    std::filesystem::create_directories(h + "/config/Kelvane");
    std::ofstream(h + "/config/Kelvane/Kelvane.conf") << "[General]\nonboarded=true\n";
    kelvane::test::Spawn program;
    program.argv = {executable};
    program.environment = {"DISPLAY=" + session.displayName(),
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
        std::fprintf(stderr, "%s saved nothing\n", executable.c_str());
        kelvane::test::endProcess(kelvane);
        std::filesystem::remove_all(h);
        return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));

    const auto moveAway = [&] {
        for (std::size_t i = 0; i < windows.size(); ++i) {
            session.placeFrame(windows[i], 40 + 30 * static_cast<int>(i), 60);
        }
        X11TestSession::waitFor([&] { return !allAt(session, windows, saved); });
    };
    std::mt19937 random(42);
    std::uniform_int_distribution<int> phase(0, 999);
    Latencies latencies;
    for (int cycle = 0; cycle < 2 * cycles; ++cycle) {
        const bool announced = cycle % 2 == 0;
        if (announced) {
            session.run({"xrandr", "--output", "screen", "--off"});
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            moveAway();
            std::this_thread::sleep_for(std::chrono::milliseconds(phase(random)));
            session.run({"xrandr", "--output", "screen", "--auto"});
        } else {
            // The program settles on the monitor and is idle again before it goes.
            session.run({"xrandr", "--setmonitor", "half", "1280/340x1440/380+0+0", "screen"});
            std::this_thread::sleep_for(std::chrono::seconds(6));
            moveAway();
            std::this_thread::sleep_for(std::chrono::milliseconds(phase(random)));
            session.run({"xrandr", "--delmonitor", "half"});
        }
        const auto changed = Clock::now();
        const bool back = X11TestSession::waitFor([&] { return allAt(session, windows, saved); },
                                                  std::chrono::seconds(30));
        const double seconds = std::chrono::duration<double>(Clock::now() - changed).count();
        std::printf("%s, cycle %2d, %s: %s %.3f s\n", executable.c_str(), cycle / 2 + 1,
                    announced ? "announced" : "unannounced",
                    back ? "restored in" : "NOT restored after", seconds);
        std::fflush(stdout);
        if (back) {
            (announced ? latencies.announced : latencies.unannounced).push_back(seconds);
        }
        // The verification pass, and the engine idle again.
        std::this_thread::sleep_for(std::chrono::seconds(6));
    }
    kelvane::test::endProcess(kelvane);
    std::filesystem::remove_all(h);
    return latencies;
}

} // namespace

int main(int argc, char** argv) {
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 7;
    std::vector<std::string> programs(argv + std::min(argc, 2), argv + argc);
    if (programs.empty()) {
        programs.emplace_back(KELVANE_APP_EXECUTABLE);
    }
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

    std::vector<std::pair<std::string, Latencies>> results;
    for (const std::string& program : programs) {
        if (auto latencies = measure(*session, program, windows, saved, cycles)) {
            results.emplace_back(program, std::move(*latencies));
        }
    }
    for (TestClient& c : clients) {
        session->stop(c);
    }
    for (const auto& [program, latencies] : results) {
        report(program, "announced by RandR", latencies.announced, cycles);
        report(program, "without an event", latencies.unannounced, cycles);
    }
    return results.size() == programs.size() ? 0 : 1;
}
