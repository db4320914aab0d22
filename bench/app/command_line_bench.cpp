// The command line as whole processes against `wmctrl -m`, the kind of small X tool people bind
// to keys: `kelvanectl status` and `Kelvane status` asking a running instance, beside wmctrl
// asking the window manager, on its own Xvfb and openbox. The three alternate, run by run, and
// the medians are compared; Google Benchmark then times each on its own.
#include "test_processes.hpp"
#include "x11_test_session.hpp"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using kelvane::test::X11TestSession;

std::unique_ptr<X11TestSession> session;
std::vector<std::string> environment; // the instance's, for every command

std::vector<std::string> instanceEnvironment(const std::string& home) {
    return {"DISPLAY=" + session->displayName(),
            "QT_QPA_PLATFORM=xcb",
            "HOME=" + home,
            "XDG_CONFIG_HOME=" + home + "/config",
            "XDG_DATA_HOME=" + home + "/data",
            "XDG_RUNTIME_DIR=" + home,
            "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + home + "/no-bus",
            "LANG=C.UTF-8"};
}

// The program with the instance's environment over this one's, its output discarded; its exit
// status in `status`, the wall time in seconds.
double runProcess(const std::vector<std::string>& argv, int* status = nullptr) {
    std::vector<std::string> env = environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(environment.begin(), environment.end(),
                         [&](const std::string& ours) { return ours.rfind(name, 0) == 0; })) {
            env.push_back(entry);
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
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    int result = 0;
    waitpid(pid, &result, 0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (status != nullptr) {
        *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    }
    return seconds;
}

const std::vector<std::string> kelvanectl = {KELVANE_COMMAND_LINE_EXECUTABLE, "status"};
const std::vector<std::string> program = {KELVANE_APP_EXECUTABLE, "status"};
const std::vector<std::string> wmctrl = {"wmctrl", "-m"};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The three side by side: they alternate, so a machine that slows down slows all of them.
void printWholeProcessRatios() {
    std::vector<double> ctl, gui, wm;
    for (int i = 0; i < 60; ++i) {
        ctl.push_back(runProcess(kelvanectl));
        gui.push_back(runProcess(program));
        wm.push_back(runProcess(wmctrl));
    }
    const double c = median(ctl), g = median(gui), w = median(wm);
    std::printf("whole-process status, median of 60 alternating runs: kelvanectl %.2f ms, "
                "Kelvane %.2f ms, wmctrl -m %.2f ms; kelvanectl / wmctrl %.2f, "
                "Kelvane / wmctrl %.2f\n",
                c * 1e3, g * 1e3, w * 1e3, c / w, g / w);
    std::fflush(stdout);
}

void wholeProcess(benchmark::State& state, const std::vector<std::string>* argv) {
    for (auto _ : state) {
        state.SetIterationTime(runProcess(*argv));
    }
}
BENCHMARK_CAPTURE(wholeProcess, kelvanectl_status, &kelvanectl)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeProcess, Kelvane_status, &program)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeProcess, wmctrl_m, &wmctrl)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string error;
    session = X11TestSession::start(error);
    if (!session) {
        std::fprintf(stderr, "cannot start the X desktop: %s\n", error.c_str());
        return 1;
    }
    // The instance with a home of its own, onboarded, without the system bus.
    char home[] = "/tmp/kelvane-command-bench-XXXXXX";
    if (mkdtemp(home) == nullptr) {
        return 1;
    }
    const std::string h = home;
    std::filesystem::create_directories(h + "/config/Kelvane");
    std::ofstream(h + "/config/Kelvane/Kelvane.conf") << "[General]\nonboarded=true\n";
    environment = instanceEnvironment(h);
    kelvane::test::Spawn instance;
    instance.argv = {KELVANE_APP_EXECUTABLE};
    instance.environment = environment;
    const pid_t kelvane = kelvane::test::spawnProcess(instance);
    // Timed only once every command gets its answer.
    const bool answering = X11TestSession::waitFor(
        [&] {
            int ctl = -1, gui = -1, wm = -1;
            runProcess(kelvanectl, &ctl);
            runProcess(program, &gui);
            runProcess(wmctrl, &wm);
            return ctl == 0 && gui == 0 && wm == 0;
        },
        std::chrono::seconds(20));
    int code = 0;
    if (answering) {
        printWholeProcessRatios();
        benchmark::RunSpecifiedBenchmarks();
    } else {
        std::fprintf(stderr, "the instance, or the window manager, did not answer\n");
        code = 1;
    }
    kelvane::test::endProcess(kelvane);
    std::filesystem::remove_all(h);
    session.reset();
    benchmark::Shutdown();
    return code;
}
