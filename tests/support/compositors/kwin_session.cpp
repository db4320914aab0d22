#include "kwin_session.hpp"

#include "test_processes.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace kelvane::test {

std::vector<Tool> KWinSession::tools() {
    std::vector<Tool> tools = PrivateSessionBus::tools();
    tools.push_back({"kwin_wayland", "kwin-wayland"});
    return tools;
}

std::unique_ptr<KWinSession> KWinSession::start(std::string& error, Release release) {
    std::unique_ptr<KWinSession> s(new KWinSession());
    if (!s->prepare("kwin", release, error)) {
        return nullptr;
    }
    if (release == Release::machine) {
        // The installed binary carries a file capability that a sandbox may refuse to run; a
        // plain copy has none and needs none. KWin 6 loads its platform plugin only as
        // installed, and runs so (the Debian 13 root's does).
        const std::string copy = s->folder_ + "/kwin_wayland";
        std::error_code copyError;
        std::filesystem::copy_file(programOnPath("kwin_wayland"), copy, copyError);
        if (copyError) {
            error = "cannot copy kwin_wayland: " + copyError.message();
            return nullptr;
        }
        chmod(copy.c_str(), 0755);
        // "kwin_wayland 5.27.5", "kwin 6.3.6"
        const std::string version = firstLineOf({copy, "--version"}, {});
        std::smatch major;
        if (!std::regex_search(version, major, std::regex(R"( (\d+)\.)"))) {
            error = "kwin_wayland --version said \"" + version + "\"";
            return nullptr;
        }
        if (std::stoi(major[1].str()) < 6) {
            s->kwin_ = copy;
        }
    }
    std::filesystem::create_directories(s->folder_ + "/config");
    // Three desktops, for the tests that send windows to other ones.
    std::ofstream(s->folder_ + "/config/kwinrc") << "[Desktops]\nNumber=3\nRows=1\n";
    if (!s->launch(error)) {
        return nullptr;
    }
    return s;
}

bool KWinSession::launch(std::string& error) {
    // KELVANE_KWIN_LOG set: KWin's messages (the agent's print() among them) go to stderr.
    compositor_ =
        spawnProcess({fromRelease({kwin_, "--virtual", "--output-count", "2", "--width", "1280",
                                   "--height", "800", "--socket", socket_, "--no-lockscreen",
                                   "--no-global-shortcuts", "--no-kactivities"}),
                      {"DBUS_SESSION_BUS_ADDRESS=" + bus_->address(), "XDG_RUNTIME_DIR=" + folder_,
                       "HOME=" + folder_, "XDG_CONFIG_HOME=" + folder_ + "/config",
                       "KWIN_COMPOSE=Q", "WAYLAND_DISPLAY=", "DISPLAY="},
                      -1,
                      -1,
                      -1,
                      std::getenv("KELVANE_KWIN_LOG") != nullptr});
    if (compositor_ < 0) {
        error = "kwin_wayland did not start";
        return false;
    }
    return waitUntilReady("org.kde.KWin", error);
}

bool KWinSession::restart(std::string& error) {
    crash();
    // A socket left by a KWin that was killed is taken over by the next one.
    return launch(error);
}

AgentWindowSystem::Options KWinSession::agentOptions() const {
    AgentWindowSystem::Options options;
    options.busAddress = QString::fromStdString(busAddress());
    return options;
}

bool KWinSession::setOutput(const std::string& name, bool enabled) {
    return runProgram({KELVANE_KWIN_OUTPUT_TOOL, name, enabled ? "enable" : "disable"},
                      {"XDG_RUNTIME_DIR=" + folder_, "WAYLAND_DISPLAY=" + socket_}) == 0;
}

} // namespace kelvane::test
