// A private headless KWin for one test process: its own session bus, runtime folder and home,
// KWin with two 1280x800 virtual outputs on a socket of its own (no Xwayland), real Qt windows
// on it, and outputs turned off and on as the display settings do.
#pragma once

#include "private_bus.hpp"

#include <sys/types.h>

#include <memory>
#include <string>

namespace kelvane::test {

class KWinSession {
public:
    struct Client {
        pid_t pid = -1;
        int input = -1; // closing it ends the client
    };

    static bool available();
    // True when a missing KWin must fail the run instead of skipping (CI=true).
    static bool required();
    static std::unique_ptr<KWinSession> start(std::string& error);
    ~KWinSession();

    KWinSession(const KWinSession&) = delete;
    KWinSession& operator=(const KWinSession&) = delete;

    const std::string& busAddress() const { return bus_->address(); }

    // A Qt window on this compositor, with that title and application id.
    Client spawnWindow(const std::string& title, const std::string& appID, bool maximized);
    void close(Client& client);

    // Turns the output ("Virtual-1") off or on; true when KWin applied it.
    bool setOutput(const std::string& name, bool enabled);

    // Ends the compositor at once, as a crash would.
    void crash();

private:
    KWinSession() = default;

    std::unique_ptr<PrivateSessionBus> bus_;
    std::string folder_;
    std::string socket_;
    pid_t kwin_ = -1;
};

} // namespace kelvane::test
