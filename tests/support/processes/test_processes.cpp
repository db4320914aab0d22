/*
 * Starts child processes, reads their output and ends them, all through POSIX calls. A spawned
 * child leads its own process group, which is what lets endProcess signal its descendants through
 * the negated pid. The caller owns the descriptors it passes in and has to hand the pid to
 * endProcess, which also reaps the child. No state is kept between calls.
 */
#include "test_processes.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

extern char** environ;

namespace kelvane::test {

pid_t spawnProcess(const Spawn& s) {
    std::vector<std::string> env = s.environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool overridden = false;
        for (const std::string& o : s.environment) {
            // The '=' is part of the comparison, so an override "HOME=/tmp" replaces HOME but
            // leaves HOMEPATH inherited.
            overridden = overridden || o.compare(0, name.size() + 1, name + "=") == 0;
        }
        if (!overridden) {
            env.push_back(entry);
        }
    }
    // These arrays point into the strings of s.argv and env, so neither may change from here until
    // the spawn.
    std::vector<char*> argv, envp;
    for (const std::string& a : s.argv) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    for (const std::string& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (s.input >= 0) {
        posix_spawn_file_actions_adddup2(&actions, s.input, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    if (s.output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, s.output, 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    if (!s.keepErrors) {
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    // The duplicate does not carry close-on-exec, so the source may have that flag and still reach
    // the child.
    if (s.fd3 >= 0) {
        posix_spawn_file_actions_adddup2(&actions, s.fd3, 3);
    }
    // Its own process group, so that ending it ends what it started too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return rc == 0 ? pid : -1;
}

void endProcess(pid_t pid) {
    const int signal = SIGTERM;
    // A failed spawn gives -1, and kill(-1) would signal every process the user may signal; 0
    // would mean the caller's own group.
    if (pid <= 0) {
        return;
    }
    kill(-pid, signal); // the group it leads
    kill(pid, signal);
    // 200 polls of 10 ms make the two seconds of grace.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    // SIGKILL cannot be caught, so this wait may block; it reaps the child.
    waitpid(pid, nullptr, 0);
}

// Reads lines from fd until `count` arrived or the deadline passed.
std::vector<std::string> readLines(int fd, std::size_t count, std::chrono::milliseconds timeout) {
    std::vector<std::string> lines;
    std::string partial;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (lines.size() < count) {
        // Recomputed each round, so output that trickles in cannot extend the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        // The whole buffer is split even once `count` is reached: with count 1, "a\nb\nc" in one
        // read returns "a" and "b", and the unfinished "c" is dropped.
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                lines.push_back(partial);
                partial.clear();
            } else {
                partial += buffer[i];
            }
        }
    }
    return lines;
}

bool executableOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::string rest = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // For "/usr/bin:/bin" the first pass ends at 8 and the next starts at 9; finding no further
    // colon ends the loop after "/bin".
    while (start <= rest.size()) {
        const std::size_t end = rest.find(':', start);
        const std::string dir = rest.substr(start, end - start);
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

} // namespace kelvane::test
