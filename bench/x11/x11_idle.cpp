// What the built program costs while nothing happens: its wakeups (voluntary context switches of
// all its threads) and the X requests of all its connections per second, side by side with a
// reference client that wakes once a second (xclock -update 1), on one Xvfb with openbox and 50
// windows. Each program talks to the server through a proxy of this process that counts the
// requests it forwards. Programs given as arguments (an earlier build, say) are measured one
// after the other in the same run, each beside its own reference; without, the built one.
#include "test_processes.hpp"
#include "x11_test_session.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using kelvane::test::TestClient;
using kelvane::test::TestWindowSpec;
using kelvane::test::X11TestSession;

// Gives a connected stream socket that the caller has to close, or -1 when the socket or the
// connection fails. The zeroed address together with the size less one keeps sun_path terminated.
int connectTo(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s >= 0 && connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(s);
        return -1;
    }
    return s;
}

// Counts the requests in a client's byte stream: the connection setup first, then requests of
// four-byte units, a length of 0 meaning a BIG-REQUESTS length in the next four bytes.
class RequestCounter {
public:
    // Takes the next chunk of the stream, cut anywhere, and returns how many requests it
    // completed. Bytes of an unfinished request stay in buffer_ for the next call, so a request
    // split over two reads is counted once, by the second.
    std::uint64_t feed(const unsigned char* data, std::size_t size) {
        buffer_.insert(buffer_.end(), data, data + size);
        std::uint64_t counted = 0;
        std::size_t at = 0;
        for (;;) {
            const std::size_t left = buffer_.size() - at;
            const unsigned char* p = buffer_.data() + at;
            // The setup is 12 fixed bytes, then the authorization name and data, each padded to
            // four. A name of 18 bytes and data of 16 make 12 + 20 + 16 = 48 bytes, which are
            // skipped without being counted.
            if (!setupDone_) {
                if (left < 12) {
                    break;
                }
                // Has to come before the first read16, which depends on it: the client's first
                // byte settles the byte order for the whole connection.
                little_ = p[0] == 'l';
                const std::size_t name = pad(read16(p + 6));
                const std::size_t value = pad(read16(p + 8));
                if (left < 12 + name + value) {
                    break;
                }
                at += 12 + name + value;
                setupDone_ = true;
                continue;
            }
            if (left < 4) {
                break;
            }
            // The length covers the request's own header: a field of 2 means 8 bytes in all, so
            // adding it to the offset lands on the next request.
            std::size_t bytes = std::size_t{read16(p + 2)} * 4;
            if (bytes == 0) {
                if (left < 8) {
                    break;
                }
                bytes = std::size_t{read32(p + 4)} * 4;
            }
            // With both length fields 0 the offset would not advance and the loop would never end;
            // a request not yet whole waits for more data.
            if (bytes == 0 || left < bytes) {
                break;
            }
            at += bytes;
            ++counted;
        }
        // Consumed bytes go in one erase at the end, not one for each request, which would shift
        // the rest of the buffer every time.
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(at));
        return counted;
    }

private:
    // Rounds up to a multiple of four: 18 becomes 20, 16 stays 16.
    static std::size_t pad(std::size_t n) { return (n + 3) & ~std::size_t{3}; }
    std::uint32_t read16(const unsigned char* p) const {
        return little_ ? p[0] | (p[1] << 8) : (p[0] << 8) | p[1];
    }
    std::uint32_t read32(const unsigned char* p) const {
        // The top byte is widened to unsigned before the shift: promoted to int, a value of 0x80
        // or more shifted by 24 would not fit.
        return little_ ? p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24)
                       : (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    }
    std::vector<unsigned char> buffer_;
    bool setupDone_ = false;
    bool little_ = true;
};

// A display of its own that forwards every connection to the real one and counts requests.
class CountingProxy {
public:
    // Takes the first display number from 900 to 999 that has neither a socket nor a lock file and
    // can be bound. With none free, listener_ stays -1, no thread starts and ok() is false.
    CountingProxy(int realDisplay) : real_("/tmp/.X11-unix/X" + std::to_string(realDisplay)) {
        for (int n = 900; n < 1000 && listener_ < 0; ++n) {
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(path) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
                continue;
            }
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
            const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            // The bind has the last word: if another process took the path after the check above,
            // it fails and the next number is tried.
            if (bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
                listen(s, 16) == 0) {
                listener_ = s;
                path_ = path;
                display_ = n;
            } else {
                close(s);
            }
        }
        // Started last, once listener_ is settled, since the thread reads it without a lock.
        if (listener_ >= 0) {
            acceptor_ = std::thread([this] { acceptAll(); });
        }
    }
    // The acceptor is joined first because it alone appends to pipes_; only then can the list be
    // walked. The socket file is removed by hand, as closing the listener leaves it in place.
    ~CountingProxy() {
        stop_ = true;
        if (acceptor_.joinable()) {
            acceptor_.join();
        }
        for (std::thread& t : pipes_) {
            t.join();
        }
        if (listener_ >= 0) {
            close(listener_);
            std::filesystem::remove(path_);
        }
    }
    // To be asked before displayName(), which would otherwise give ":-1".
    bool ok() const { return listener_ >= 0; }
    std::string displayName() const {
        std::string name(1, ':');
        name += std::to_string(display_);
        return name;
    }
    // The sum over all connections so far, never reset; atomic because the forwarding threads add
    // to it while another thread reads.
    std::uint64_t requests() const { return requests_.load(); }

private:
    void acceptAll() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The timeout lets the loop see stop_ within about 100 ms even when no client
            // connects.
            if (poll(&p, 1, 100) <= 0) {
                continue;
            }
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            // Each client gets a server connection of its own; if that cannot be made, the client
            // is closed and the proxy goes on accepting.
            const int server = client >= 0 ? connectTo(real_) : -1;
            if (server < 0) {
                if (client >= 0) {
                    close(client);
                }
                continue;
            }
            pipes_.emplace_back([this, client, server] { forward(client, server); });
        }
    }
    // Owns both sockets and runs on a thread of its own until either side closes or stop_ is set.
    // The counter is local because setup and byte order belong to one connection.
    void forward(int client, int server) {
        RequestCounter counter;
        unsigned char data[65536];
        pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        while (!stop_) {
            if (poll(p, 2, 100) <= 0) {
                continue;
            }
            bool closed = false;
            for (int i = 0; i < 2 && !closed; ++i) {
                // Hang-ups and errors go to read() as well, whose result of 0 or less ends the
                // loop; ignored, they would make poll return at once again and again.
                if ((p[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                    continue;
                }
                const ssize_t n = read(p[i].fd, data, sizeof(data));
                if (n <= 0) {
                    closed = true;
                    break;
                }
                // Index 0 is the client, so only its bytes are counted; replies and events from
                // the server pass through uncounted.
                if (i == 0) {
                    requests_ += counter.feed(data, static_cast<std::size_t>(n));
                }
                // A write may take only part of the data, so it is repeated until the whole chunk
                // is forwarded.
                for (ssize_t sent = 0; sent < n;) {
                    const ssize_t w =
                        write(p[1 - i].fd, data + sent, static_cast<std::size_t>(n - sent));
                    if (w <= 0) {
                        closed = true;
                        break;
                    }
                    sent += w;
                }
            }
            if (closed) {
                break;
            }
        }
        close(client);
        close(server);
    }

    std::string real_;
    std::string path_;
    int display_ = -1;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> requests_{0};
    std::thread acceptor_;
    std::vector<std::thread> pipes_;
};

// The voluntary context switches of every thread of the process so far: each is a sleep that
// ended in a wakeup.
std::uint64_t wakeupsOf(pid_t pid) {
    std::uint64_t total = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    // With the error code, a task directory that cannot be opened gives an empty loop and a total
    // of 0 instead of an exception.
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            // Matches only at the start of the line, which keeps out nonvoluntary_ctxt_switches, a
            // line that contains the same text.
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
                total += std::stoull(line.substr(line.find(':') + 1));
            }
        }
    }
    return total;
}

struct Rates {
    double wakeups = 0;
    double requests = 0;
};

// The caller fills in pid and proxy; idle() sets the two counts as its starting point. The proxy
// is borrowed and has to outlive the measurement.
struct Watched {
    pid_t pid;
    const CountingProxy* proxy;
    std::uint64_t wakeups = 0;
    std::uint64_t requests = 0;
};

// Both programs idle side by side for `seconds`.
std::vector<Rates> idle(std::vector<Watched> watched, int seconds) {
    for (Watched& w : watched) {
        w.wakeups = wakeupsOf(w.pid);
        w.requests = w.proxy->requests();
    }
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    // Divides by the time really slept, which may exceed the request: 120 wakeups in 60.0 s give
    // 2.00 per second.
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<Rates> rates;
    // The rates keep the order of `watched`, which the caller relies on to tell the programs
    // apart.
    for (const Watched& w : watched) {
        rates.push_back({static_cast<double>(wakeupsOf(w.pid) - w.wakeups) / elapsed,
                         static_cast<double>(w.proxy->requests() - w.requests) / elapsed});
    }
    return rates;
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    // The first argument is always the duration, so programs start at the second. With argc of 0
    // or 1 the range is empty rather than past the end.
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
    TestWindowSpec spec;
    spec.count = 50;
    TestClient windows = session->spawn(spec);
    if (windows.windows.size() != 50) {
        std::fprintf(stderr, "the 50 windows did not come up\n");
        return 1;
    }
    // Drops the leading colon: ":99" gives 99.
    const int realDisplay = std::stoi(session->displayName().substr(1));
    int failures = 0;
    for (const std::string& program : programs) {
        // New proxies for each program, so no counts carry over. The second finds the first one's
        // socket file and moves on to another number.
        CountingProxy kelvaneProxy(realDisplay);
        CountingProxy clockProxy(realDisplay);
        if (!kelvaneProxy.ok() || !clockProxy.ok()) {
            std::fprintf(stderr, "no display number free for the proxies\n");
            return 1;
        }
        // An array and not a literal, because mkdtemp writes the chosen name over the X's.
        char home[] = "/tmp/kelvane-idle-XXXXXX";
        if (mkdtemp(home) == nullptr) {
            return 1;
        }
        const std::string h = home;
        // The settings have to be in place before the program is spawned below.
        std::filesystem::create_directories(h + "/config/Kelvane");
        std::ofstream(h + "/config/Kelvane/Kelvane.conf") << "[General]\nonboarded=true\n";
        kelvane::test::Spawn kelvane;
        kelvane.argv = {program};
        // Everything points into the temporary home, and the system bus address names a socket
        // nobody creates here.
        kelvane.environment = {"DISPLAY=" + kelvaneProxy.displayName(),
                               "QT_QPA_PLATFORM=xcb",
                               "HOME=" + h,
                               "XDG_CONFIG_HOME=" + h + "/config",
                               "XDG_DATA_HOME=" + h + "/data",
                               "XDG_RUNTIME_DIR=" + h,
                               "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + h + "/no-bus"};
        const pid_t kelvanePID = kelvane::test::spawnProcess(kelvane);
        kelvane::test::Spawn clock;
        clock.argv = {"xclock", "-update", "1"};
        clock.environment = {"DISPLAY=" + clockProxy.displayName(), "HOME=" + h};
        const pid_t clockPID = kelvane::test::spawnProcess(clock);
        // The first file in the data folder shows that the program is up. The existence check
        // comes first because is_empty throws for a missing path.
        const bool saved = X11TestSession::waitFor(
            [&] {
                return std::filesystem::exists(h + "/data/Kelvane") &&
                       !std::filesystem::is_empty(h + "/data/Kelvane");
            },
            std::chrono::seconds(20));
        if (saved) {
            // Past start-up and the first saves.
            std::this_thread::sleep_for(std::chrono::seconds(8));
            const auto rates =
                idle({{kelvanePID, &kelvaneProxy}, {clockPID, &clockProxy}}, seconds);
            // Index 0 is the program and 1 the clock, as passed to idle(). The floor of 1e-9 keeps
            // the ratios finite when the clock's rate is 0.
            std::printf("%s over %d s idle with 50 windows: %.2f wakeups/s, %.2f X requests/s; "
                        "xclock -update 1 beside it: %.2f wakeups/s, %.2f X requests/s; "
                        "ratios %.2f and %.2f\n",
                        program.c_str(), seconds, rates[0].wakeups, rates[0].requests,
                        rates[1].wakeups, rates[1].requests,
                        rates[0].wakeups / std::max(rates[1].wakeups, 1e-9),
                        rates[0].requests / std::max(rates[1].requests, 1e-9));
            std::fflush(stdout);
        } else {
            // A program that never saves does not stop the run: the others are still measured, and
            // the exit code reports it at the end.
            std::fprintf(stderr, "%s saved nothing\n", program.c_str());
            ++failures;
        }
        // Both processes end before their home is deleted, and before the proxies they are
        // connected through go away at the end of this pass.
        kelvane::test::endProcess(kelvanePID);
        kelvane::test::endProcess(clockPID);
        std::filesystem::remove_all(h);
    }
    session->stop(windows);
    return failures == 0 ? 0 : 1;
}
