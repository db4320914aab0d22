#include "kelvane/window_system_events.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <mutex>

namespace kelvane {

// A pipe, so the same code serves Linux and macOS: one byte in it while changes are pending.
struct WindowSystemEventQueue::Impl {
    std::mutex mutex;
    WindowSystemChanges pending;
    bool signalled = false;
    std::array<int, 2> pipe{-1, -1};

    Impl() {
        if (::pipe(pipe.data()) != 0) {
            pipe = {-1, -1};
            return;
        }
        for (const int fd : pipe) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
    }

    ~Impl() {
        for (const int fd : pipe) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
};

WindowSystemEventQueue::WindowSystemEventQueue() : impl_(std::make_unique<Impl>()) {}

WindowSystemEventQueue::~WindowSystemEventQueue() = default;

void WindowSystemEventQueue::post(const WindowSystemChanges& changes) {
    if (!changes.any()) {
        return;
    }
    const std::lock_guard lock(impl_->mutex);
    impl_->pending |= changes;
    if (!impl_->signalled && impl_->pipe[1] >= 0) {
        const char byte = 1;
        // Non-blocking: a full pipe is readable already, which is all the byte is for.
        impl_->signalled = ::write(impl_->pipe[1], &byte, 1) == 1;
    }
}

WindowSystemChanges WindowSystemEventQueue::take() {
    const std::lock_guard lock(impl_->mutex);
    if (impl_->signalled) {
        std::array<char, 64> bytes{};
        while (::read(impl_->pipe[0], bytes.data(), bytes.size()) > 0) {
        }
        impl_->signalled = false;
    }
    const WindowSystemChanges changes = impl_->pending;
    impl_->pending = {};
    return changes;
}

int WindowSystemEventQueue::descriptor() const {
    return impl_->pipe[0];
}

} // namespace kelvane
