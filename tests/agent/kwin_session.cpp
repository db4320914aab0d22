/*
 * Starts a headless KWin in a temporary folder with a session bus of its own, and ends both with
 * the object. start() returns a session only after KWin has taken its bus name and its socket
 * exists; windows and output changes then reach that KWin through the same folder and socket name.
 * The folder is the runtime directory and home, and holds the copied binary too. A start() that
 * fails part way drops its unique_ptr, so the destructor clears up whatever had been made by then.
 */
#include "kwin_session.hpp"

#include "test_processes.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace kelvane::test {
namespace {

// Gives the first executable match in PATH order, or an empty string when there is none, which
// available() takes as KWin missing. Without PATH only /usr/bin is searched.
std::string onPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

// Waits for the program to end and gives its exit code. A failed spawn, a failed wait and death by
// a signal all give -1, so 0 can only mean that it ran and succeeded.
int run(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    const pid_t pid = spawnProcess({argv, environment, -1, -1, -1, true});
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

bool KWinSession::available() {
    return !onPath("kwin_wayland").empty() && PrivateSessionBus::available();
}

bool KWinSession::required() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

std::unique_ptr<KWinSession> KWinSession::start(std::string& error) {
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<KWinSession> s(new KWinSession());
    char folder[] = "/tmp/kelvane-kwin-XXXXXX";
    // mkdtemp writes the unique name over the X's, so the template has to be a writable array. The
    // folder it makes is open to its owner only, as a runtime directory should be.
    if (mkdtemp(folder) == nullptr) {
        error = "no temporary folder";
        return nullptr;
    }
    s->folder_ = folder;
    s->socket_ = "kelvane-" + std::to_string(getpid());
    s->bus_ = PrivateSessionBus::start(error);
    if (!s->bus_) {
        return nullptr;
    }
    // The installed binary carries a file capability that a sandbox may refuse to run; a plain
    // copy has none and needs none.
    const std::string kwin = s->folder_ + "/kwin_wayland";
    std::error_code copyError;
    std::filesystem::copy_file(onPath("kwin_wayland"), kwin, copyError);
    if (copyError) {
        error = "cannot copy kwin_wayland: " + copyError.message();
        return nullptr;
    }
    chmod(kwin.c_str(), 0755);
    std::filesystem::create_directories(s->folder_ + "/config");
    // KELVANE_KWIN_LOG set: KWin's messages (the agent's print() among them) go to stderr.
    s->kwin_ = spawnProcess(
        {{kwin, "--virtual", "--output-count", "2", "--width", "1280", "--height", "800",
          "--socket", s->socket_, "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities"},
         {"DBUS_SESSION_BUS_ADDRESS=" + s->bus_->address(), "XDG_RUNTIME_DIR=" + s->folder_,
          "HOME=" + s->folder_, "XDG_CONFIG_HOME=" + s->folder_ + "/config", "KWIN_COMPOSE=Q",
          "WAYLAND_DISPLAY=", "DISPLAY="},
         -1,
         -1,
         -1,
         std::getenv("KELVANE_KWIN_LOG") != nullptr});
    if (s->kwin_ < 0) {
        error = "kwin_wayland did not start";
        return nullptr;
    }
    // Ready once it owns its name on the bus and its socket exists.
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(s->bus_->address()),
                                                        QStringLiteral("kwin-session-probe"));
    bool ready = false;
    // Polls every 50 ms for at most 300 rounds, so about 15 seconds before giving up.
    for (int i = 0; i < 300 && !ready; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ready = bus.isConnected() &&
                bus.interface()->isServiceRegistered(QStringLiteral("org.kde.KWin")).value() &&
                std::filesystem::exists(s->folder_ + "/" + s->socket_);
        // A KWin that has already exited is reaped here and ends the wait early. Clearing kwin_
        // keeps the destructor from signalling a process id that the system may have given to
        // another process.
        if (waitpid(s->kwin_, nullptr, WNOHANG) == s->kwin_) {
            s->kwin_ = -1;
            break;
        }
    }
    // Qt keeps connections by name for the whole process, so the name is released on success and
    // failure alike, before a later start() uses it again.
    QDBusConnection::disconnectFromBus(QStringLiteral("kwin-session-probe"));
    if (!ready) {
        error = "kwin_wayland did not come up";
        return nullptr;
    }
    return s;
}

// KWin goes before the bus it is connected to, and the folder last, since both the binary and the
// socket are in it.
KWinSession::~KWinSession() {
    endProcess(kwin_);
    bus_.reset();
    if (!folder_.empty()) {
        // With an error_code remove_all reports a failure instead of throwing, which would end the
        // process from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

KWinSession::Client KWinSession::spawnWindow(const std::string& title, const std::string& appID,
                                             bool maximized) {
    int input[2];
    // Without a pipe no client is started, and the returned Client keeps -1 in both fields.
    if (pipe(input) != 0) {
        return {};
    }
    std::vector<std::string> argv = {KELVANE_WAYLAND_TEST_CLIENT, title, appID};
    if (maximized) {
        argv.push_back("--maximized");
    }
    Client client;
    client.pid = spawnProcess(
        {argv,
         {"XDG_RUNTIME_DIR=" + folder_, "WAYLAND_DISPLAY=" + socket_, "QT_QPA_PLATFORM=wayland",
          "DISPLAY=", "DBUS_SESSION_BUS_ADDRESS=" + bus_->address()},
         input[0],
         -1,
         -1,
         false});
    ::close(input[0]);
    // The caller now owns the write end and hands it back through close(); the session keeps no
    // list of its clients, so its destructor does not end them.
    client.input = input[1];
    return client;
}

void KWinSession::close(Client& client) {
    // The pipe is closed first, which is the client's cue to end, and then the process is ended.
    // Setting input to -1 keeps a second call from closing a descriptor number that may be in use
    // again.
    if (client.input >= 0) {
        ::close(client.input);
        client.input = -1;
    }
    endProcess(client.pid);
    client.pid = -1;
}

// The tool runs to its end before this returns. Only exit code 0 counts as applied, so a tool
// killed by a signal, which run() reports as -1, gives false.
bool KWinSession::setOutput(const std::string& name, bool enabled) {
    return run({KELVANE_KWIN_OUTPUT_TOOL, name, enabled ? "enable" : "disable"},
               {"XDG_RUNTIME_DIR=" + folder_, "WAYLAND_DISPLAY=" + socket_}) == 0;
}

// SIGKILL leaves KWin no chance to shut down in order. The wait reaps it, and kwin_ at -1 turns a
// second call into a no-op; the bus and the folder stay until the destructor.
void KWinSession::crash() {
    if (kwin_ > 0) {
        kill(kwin_, SIGKILL);
        waitpid(kwin_, nullptr, 0);
        kwin_ = -1;
    }
}

} // namespace kelvane::test
