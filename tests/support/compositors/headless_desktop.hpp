// A private headless Wayland desktop for one test process: its own session bus, runtime folder
// and home, the compositor with two 1280x800 virtual outputs on a socket of its own, real Qt
// windows on it, and outputs turned off and on as the display settings do. KWin and GNOME Shell
// each start it their own way, from the machine's packages or from the Debian 13 root's.
#pragma once

#include "private_bus.hpp"
#include "test_processes.hpp"

#include "kelvane/agent/agent_window_system.hpp"

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

namespace kelvane::test {

// Which compositor a desktop runs: the machine's own, or the newer one of the Debian 13 root
// (scripts/debian-root), entered with scripts/in-debian-root and sharing the machine's /tmp, so
// that the runtime folder, sockets and buses are the same paths on both sides.
enum class Release { machine, debian13 };

// The releases this build tests: the machine's, and the root's where the build knows of a root
// (not inside the root itself).
std::vector<Release> desktopReleases();
// What the desktop's name gets in a test's name: nothing for the machine's, "Debian13".
std::string releaseSuffix(Release release);
// For test names and messages: "machine", "Debian 13".
void PrintTo(Release release, std::ostream* os);
// The Debian 13 root's folder, empty where the build knows of none.
std::string debianRoot();

class HeadlessDesktop {
public:
    struct Client {
        pid_t pid = -1;
        int input = -1;  // closing it ends the client
        int output = -1; // where it says "shown"
        bool shown = false;
    };

    virtual ~HeadlessDesktop();

    HeadlessDesktop(const HeadlessDesktop&) = delete;
    HeadlessDesktop& operator=(const HeadlessDesktop&) = delete;

    const std::string& busAddress() const { return bus_->address(); }
    // The private folder: runtime folder and home of the session.
    const std::string& folder() const { return folder_; }
    // What a client of this desktop needs: its runtime folder, Wayland socket and session bus.
    std::vector<std::string> clientEnvironment() const;
    // The window system's options for this desktop's agent, on its bus.
    virtual AgentWindowSystem::Options agentOptions() const = 0;
    // The output that goes and comes back; the other one stays.
    virtual std::string secondOutput() const = 0;
    // Turns the output off or on; true when the compositor applied it.
    virtual bool setOutput(const std::string& name, bool enabled) = 0;

    // A Qt window on this compositor, with that title and application id.
    Client spawnWindow(const std::string& title, const std::string& appID, bool maximized);
    // Waits until the compositor has taken the client's first frame, and so placed its window;
    // false when it has not within the timeout (a window wholly covered may never be told).
    static bool waitShown(Client& client, std::chrono::milliseconds timeout);
    void close(Client& client);

    // Ends the compositor at once, as a crash would.
    void crash();
    Release release() const { return release_; }

protected:
    HeadlessDesktop() = default;
    // The private folder, bus and socket name; false with `error` set.
    bool prepare(const std::string& kind, Release release, std::string& error);
    // The command line that runs `argv` from this desktop's release.
    std::vector<std::string> fromRelease(const std::vector<std::string>& argv) const;
    // Waits until the compositor owns `service` on the bus and its socket exists.
    bool waitUntilReady(const std::string& service, std::string& error);

    std::unique_ptr<PrivateSessionBus> bus_;
    std::string folder_;
    std::string socket_;
    pid_t compositor_ = -1;
    Release release_ = Release::machine;
};

// The program on PATH, or empty.
std::string programOnPath(const char* name);
// Runs the program to its end; its exit status, -1 when it did not exit normally.
int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
// The first line the program prints within ten seconds, or empty.
std::string firstLineOf(const std::vector<std::string>& argv,
                        const std::vector<std::string>& environment);

} // namespace kelvane::test
