/*
 * Holds what the headless desktops have in common: the private folder, session bus and socket
 * name, the wait for a compositor, the client windows and the teardown. A derived class calls
 * prepare, starts its compositor into compositor_, and then calls waitUntilReady; windows can be
 * spawned after that. The free functions look up programs and run them for the desktops and tests.
 * compositor_ goes back to -1 wherever its process is reaped here, because the system may give the
 * number to another process.
 */
#include "headless_desktop.hpp"

#include "test_processes.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <thread>

namespace kelvane::test {

std::string programOnPath(const char* name) {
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

int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    const pid_t pid = spawnProcess({argv, environment, -1, -1, -1, true});
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    // An exit with status 3 gives 3; death by a signal gives -1, the same as a program that could
    // not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first line a program prints, or empty.
std::string firstLineOf(const std::vector<std::string>& argv,
                        const std::vector<std::string>& environment) {
    int out[2];
    if (pipe(out) != 0) {
        return {};
    }
    const pid_t pid = spawnProcess({argv, environment, -1, out[1], -1, false});
    ::close(out[1]);
    // Our copy of the write end is closed by now, so the pipe can reach its end when the program
    // exits without printing.
    const auto lines = readLines(out[0], 1, std::chrono::seconds(10));
    ::close(out[0]);
    endProcess(pid);
    return lines.empty() ? std::string() : lines.front();
}

// The processes go before the folder, which holds the files they use. folder_ is empty when
// prepare made none, and the error_code form keeps a failed removal from throwing out of a
// destructor.
HeadlessDesktop::~HeadlessDesktop() {
    endProcess(compositor_);
    bus_.reset();
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

std::vector<Release> desktopReleases() {
    if (std::string_view(KELVANE_DEBIAN_ROOT).empty()) {
        return {Release::machine};
    }
    return {Release::machine, Release::debian13};
}

std::string releaseSuffix(Release release) {
    return release == Release::debian13 ? "Debian13" : "";
}

void PrintTo(Release release, std::ostream* os) {
    *os << (release == Release::debian13 ? "Debian 13" : "machine");
}

std::string debianRoot() {
    return KELVANE_DEBIAN_ROOT;
}

bool HeadlessDesktop::prepare(const std::string& kind, Release release, std::string& error) {
    release_ = release;
    std::string folder = "/tmp/kelvane-" + kind + "-XXXXXX";
    // mkdtemp writes the final name over the X's in place, so folder_ is set only once the folder
    // exists. For kind "gnome" in process 4242 the socket becomes kelvane-gnome-4242.
    if (mkdtemp(folder.data()) == nullptr) {
        error = "no temporary folder";
        return false;
    }
    folder_ = folder;
    socket_ = "kelvane-" + kind + "-" + std::to_string(getpid());
    bus_ = PrivateSessionBus::start(error);
    return bus_ != nullptr;
}

std::vector<std::string> HeadlessDesktop::fromRelease(const std::vector<std::string>& argv) const {
    if (release_ == Release::machine) {
        return argv;
    }
    // For the Debian root, {"gnome-shell", "--version"} becomes the entering script, the root's
    // folder, "--", and then those two words unchanged.
    std::vector<std::string> command = {KELVANE_IN_DEBIAN_ROOT, KELVANE_DEBIAN_ROOT, "--"};
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

bool HeadlessDesktop::waitUntilReady(const std::string& service, std::string& error) {
    const QString probe = QStringLiteral("desktop-probe");
    QDBusConnection bus =
        QDBusConnection::connectToBus(QString::fromStdString(bus_->address()), probe);
    bool ready = false;
    // At most 600 rounds of 50 ms, so 30 s and the time of the calls.
    for (int i = 0; i < 600 && !ready; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // isConnected comes first because interface() is null on a connection that failed. The bus
        // name and the socket are both required, as they need not appear together.
        ready = bus.isConnected() &&
                bus.interface()->isServiceRegistered(QString::fromStdString(service)).value() &&
                std::filesystem::exists(folder_ + "/" + socket_);
        // WNOHANG only looks: a compositor that has already exited ends the wait early, and this
        // call reaps it.
        if (waitpid(compositor_, nullptr, WNOHANG) == compositor_) {
            compositor_ = -1;
            break;
        }
    }
    // Frees the fixed name, so the next desktop in this process connects to its own bus instead of
    // getting this connection again.
    QDBusConnection::disconnectFromBus(probe);
    if (!ready) {
        error = service + " did not come up";
    }
    return ready;
}

std::vector<std::string> HeadlessDesktop::clientEnvironment() const {
    return {"XDG_RUNTIME_DIR=" + folder_, "WAYLAND_DISPLAY=" + socket_,
            "DBUS_SESSION_BUS_ADDRESS=" + bus_->address(), "DISPLAY="};
}

HeadlessDesktop::Client HeadlessDesktop::spawnWindow(const std::string& title,
                                                     const std::string& appID, bool maximized) {
    int input[2];
    if (pipe(input) != 0) {
        return {};
    }
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return {};
    }
    std::vector<std::string> argv = {KELVANE_WAYLAND_TEST_CLIENT, title, appID};
    if (maximized) {
        argv.push_back("--maximized");
    }
    std::vector<std::string> environment = clientEnvironment();
    environment.push_back("QT_QPA_PLATFORM=wayland");
    // Qt takes a window whose frame callback is 100 ms late for hidden, and then answers a new
    // size without drawing it. A loaded machine rendering in software is that late; the
    // window is on screen all along.
    environment.push_back("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT=60000");
    Client client;
    client.pid = spawnProcess({argv, environment, input[0], output[1], -1, false});
    ::close(input[0]);
    ::close(output[1]);
    // The caller owns these two descriptors until close(); Client has no destructor to do it.
    client.input = input[1];
    client.output = output[0];
    return client;
}

bool HeadlessDesktop::waitShown(Client& client, std::chrono::milliseconds timeout) {
    // The line comes once, so the result is kept in the client and later calls do not read again.
    // After a timeout the call can be repeated.
    if (!client.shown && client.output >= 0) {
        const auto lines = readLines(client.output, 1, timeout);
        client.shown = !lines.empty() && lines.front() == "shown";
    }
    return client.shown;
}

void HeadlessDesktop::close(Client& client) {
    // Fields are set to -1 as they are closed, so closing a client twice cannot hit a descriptor
    // number that has been reused.
    if (client.input >= 0) {
        ::close(client.input);
        client.input = -1;
    }
    if (client.output >= 0) {
        ::close(client.output);
        client.output = -1;
    }
    endProcess(client.pid);
    client.pid = -1;
}

void HeadlessDesktop::crash() {
    // The check matters: kill with -1 would signal every process this user may signal. waitpid
    // then clears the zombie and makes sure the compositor is gone on return.
    if (compositor_ > 0) {
        kill(compositor_, SIGKILL);
        waitpid(compositor_, nullptr, 0);
        compositor_ = -1;
    }
}

} // namespace kelvane::test
