/*
 * Checks how the end of a Kelvane instance is judged from its wait status, and how a Wayland
 * compositor's socket is found and probed. Real child processes are forked to get genuine wait
 * statuses, which go to instanceEnd, in some cases together with how the instance was started. The
 * socket tests first work out the path from the display name and runtime folder, then take one
 * socket through its life: absent, bound, listening and closed.
 */
#include "compositor_keeper.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace kelvane {
namespace {

// The wait status of a child that ended that way.
int statusOf(void (*end)()) {
    // The child leaves through _exit, even if end returns, so it never runs on into the remaining
    // tests or the exit handlers copied from the parent.
    const pid_t child = fork();
    if (child == 0) {
        end();
        _exit(0);
    }
    int status = 0;
    // This is the raw status, not the exit code. On Linux _exit(9) gives 9 * 256 = 2304 while
    // death by SIGKILL gives 9, so the two stay apart.
    waitpid(child, &status, 0);
    return status;
}

TEST(CompositorKeeper, OnlyALostCompositorStartsTheInstanceAgain) {
    struct Case {
        const char* name;
        void (*end)();
        InstanceEnd expected;
    };
    // The lambdas capture nothing, which lets them convert to plain function pointers. Only exit
    // code 75 means a lost compositor; a failure or a kill ends the instance for good.
    const Case cases[] = {
        {"quit", [] { _exit(0); }, InstanceEnd::finished},
        {"failed on its own", [] { _exit(1); }, InstanceEnd::finished},
        {"killed", [] { raise(SIGKILL); }, InstanceEnd::finished},
        {"its Wayland connection broke", [] { _exit(75); }, InstanceEnd::compositorLost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(instanceEnd(statusOf(c.end)), c.expected);
    }
}

// A compositor that came back may listen before it serves: an instance started again that
// finds no graphical session waits for it, while one at the session's start has none to wait for.
TEST(CompositorKeeper, NoGraphicalSessionAfterACompositorReturnedIsWaitedOut) {
    struct Case {
        const char* name;
        void (*end)();
        InstanceStart start;
        InstanceEnd expected;
    };
    // Exit code 9 is the one whose meaning depends on the start: finished at first,
    // compositorNotReady after a return. Code 75 still means a lost compositor after a return.
    const Case cases[] = {
        {"no session at the start", [] { _exit(9); }, InstanceStart::first, InstanceEnd::finished},
        {"no session yet after a return", [] { _exit(9); }, InstanceStart::afterCompositorReturned,
         InstanceEnd::compositorNotReady},
        {"lost again after a return", [] { _exit(75); }, InstanceStart::afterCompositorReturned,
         InstanceEnd::compositorLost},
        {"failed on its own after a return", [] { _exit(1); },
         InstanceStart::afterCompositorReturned, InstanceEnd::finished},
        {"killed after a return", [] { raise(SIGKILL); }, InstanceStart::afterCompositorReturned,
         InstanceEnd::finished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(instanceEnd(statusOf(c.end), c.start), c.expected);
    }
}

TEST(CompositorKeeper, TheSocketIsTheSessionsDisplayInItsRuntimeFolder) {
    EXPECT_EQ(waylandSocketPath("wayland-1", "/run/user/1000"), "/run/user/1000/wayland-1");
    // A missing or empty display name falls back to wayland-0. An absolute name is used as it is
    // and needs no runtime folder, while a relative one without a folder has no path.
    EXPECT_EQ(waylandSocketPath(nullptr, "/run/user/1000"), "/run/user/1000/wayland-0");
    EXPECT_EQ(waylandSocketPath("", "/run/user/1000"), "/run/user/1000/wayland-0");
    EXPECT_EQ(waylandSocketPath("/tmp/compositor", nullptr), "/tmp/compositor");
    EXPECT_EQ(waylandSocketPath("wayland-1", nullptr), std::nullopt);
    EXPECT_EQ(waylandSocketPath("wayland-1", ""), std::nullopt);
}

TEST(CompositorKeeper, ACompositorListensOnlyWhileSomeoneAcceptsOnItsSocket) {
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("wayland-9")).toStdString();
    EXPECT_FALSE(compositorListens(path)) << "no socket";
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The extra byte copies the terminating null. The path has to fit in sun_path, which holds 108
    // bytes on Linux.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_FALSE(compositorListens(path)) << "bound, not listening: a compositor on its way";
    ASSERT_EQ(listen(s, 4), 0);
    EXPECT_TRUE(compositorListens(path));
    // Closing does not remove the socket file, so the path still exists and the answer must come
    // from more than its presence.
    close(s);
    EXPECT_FALSE(compositorListens(path)) << "the socket of a compositor that died";
    EXPECT_FALSE(compositorListens(std::string(200, 'x'))) << "longer than a socket path can be";
}

} // namespace
} // namespace kelvane
