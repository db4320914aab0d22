#include "model/engine_thread_quality.hpp"

#include <algorithm>
#include <cerrno>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kelvane {

// Linux keeps a nice value per thread; a few steps nicer than the process is the counterpart
// of utility work.
void applyEngineThreadQuality() {
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    errno = 0;
    const int current = ::getpriority(PRIO_PROCESS, tid);
    if (errno == 0) {
        ::setpriority(PRIO_PROCESS, tid, std::min(current + 5, 19));
    }
}

} // namespace kelvane
