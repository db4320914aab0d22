#include "compositor_keeper.hpp"

#include "control/exit_status.hpp"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace kelvane {
namespace {

// The instance's status when its Wayland connection broke (sysexits' temporary failure).
constexpr int compositorLostStatus = 75;
// An instance that loses its compositor again this soon after it started counts towards
// giving up: a compositor that accepts connections and then drops every client.
constexpr auto shortLife = std::chrono::seconds(10);
constexpr int shortLivesAtMost = 3;
constexpr auto lookEvery = std::chrono::milliseconds(250);
// Between the starts of an instance that found the compositor not serving yet.
constexpr auto notReadyPause = std::chrono::milliseconds(500);

volatile sig_atomic_t instancePID = 0;
QtMessageHandler qtHandler = nullptr;

// Qt says why it ends the process before it exits with a status of its own; that word is the
// only sign that the compositor, not Kelvane, ended it.
void noticeLostCompositor(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (qtHandler != nullptr) {
        qtHandler(type, context, message);
    }
    if (message.startsWith(QLatin1String("The Wayland connection broke")) ||
        message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"))) {
        std::fflush(nullptr);
        _exit(compositorLostStatus);
    }
}

// The keeper ends as its instance is asked to: a logout's SIGTERM goes on to the instance.
void passOn(int signal) {
    if (instancePID > 0) {
        kill(static_cast<pid_t>(instancePID), signal);
    }
}

int exitStatusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    return 128 + (WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0);
}

} // namespace

InstanceEnd instanceEnd(int waitStatus, InstanceStart start) {
    if (!WIFEXITED(waitStatus)) {
        return InstanceEnd::finished;
    }
    if (WEXITSTATUS(waitStatus) == compositorLostStatus) {
        return InstanceEnd::compositorLost;
    }
    if (start == InstanceStart::afterCompositorReturned &&
        WEXITSTATUS(waitStatus) == control::code(control::ExitStatus::noDisplay)) {
        return InstanceEnd::compositorNotReady;
    }
    return InstanceEnd::finished;
}

std::optional<std::string> waylandSocketPath(const char* display, const char* runtimeFolder) {
    const std::string name = display != nullptr && *display != '\0' ? display : "wayland-0";
    if (name.front() == '/') {
        return name;
    }
    if (runtimeFolder == nullptr || *runtimeFolder == '\0') {
        return std::nullopt;
    }
    return std::string(runtimeFolder) + "/" + name;
}

bool compositorListens(const std::string& socketPath) {
    sockaddr_un address{};
    if (socketPath.size() >= sizeof(address.sun_path)) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        return false;
    }
    const bool listens =
        connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(s);
    return listens;
}

void keepInstanceAcrossCompositorRestarts(const std::string& socketPath,
                                          std::chrono::milliseconds patience) {
    const pid_t keeper = getpid();
    int shortLives = 0;
    int failuresOnReturn = 0;
    InstanceStart start = InstanceStart::first;
    auto lostAt = std::chrono::steady_clock::now();
    for (;;) {
        const auto started = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child < 0) {
            return; // no keeper, then: the instance runs in this process
        }
        if (child == 0) {
            // The instance goes with its keeper, however the keeper ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != keeper) {
                _exit(0);
            }
            qtHandler = qInstallMessageHandler(noticeLostCompositor);
            return;
        }
        instancePID = child;
        struct sigaction forward {};
        forward.sa_handler = passOn;
        sigemptyset(&forward.sa_mask);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            sigaction(signal, &forward, nullptr);
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        instancePID = 0;
        InstanceEnd end = instanceEnd(status, start);
        // KWin 6 under load fails an instance's first calls after a return in other ways too: a
        // failure within moments of a return is tried again, a few times.
        const bool failedAtOnce = WIFEXITED(status) && WEXITSTATUS(status) != 0 &&
                                  std::chrono::steady_clock::now() - started < shortLife;
        if (end == InstanceEnd::finished && start == InstanceStart::afterCompositorReturned &&
            failedAtOnce && ++failuresOnReturn <= shortLivesAtMost) {
            end = InstanceEnd::compositorNotReady;
        }
        if (end == InstanceEnd::finished) {
            _exit(exitStatusOf(status));
        }
        if (end == InstanceEnd::compositorNotReady) {
            // Not served yet: the same loss, waited out within the same patience.
            std::this_thread::sleep_for(notReadyPause);
        } else {
            shortLives =
                std::chrono::steady_clock::now() - started < shortLife ? shortLives + 1 : 0;
            if (shortLives > shortLivesAtMost) {
                _exit(exitStatusOf(status));
            }
            lostAt = std::chrono::steady_clock::now();
            failuresOnReturn = 0;
        }
        // Each try in quick succession waits a little longer for the compositor to be ready.
        std::this_thread::sleep_for(std::chrono::seconds(shortLives));
        // A compositor that does not come back within the patience ended the session.
        const auto deadline = lostAt + patience;
        if (std::chrono::steady_clock::now() >= deadline) {
            _exit(exitStatusOf(status));
        }
        while (!compositorListens(socketPath)) {
            if (std::chrono::steady_clock::now() >= deadline) {
                _exit(0);
            }
            std::this_thread::sleep_for(lookEvery);
        }
        setenv(compositorReturnedVariable, "1", 1);
        start = InstanceStart::afterCompositorReturned;
    }
}

} // namespace kelvane
