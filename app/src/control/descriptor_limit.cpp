#include "control/descriptor_limit.hpp"

#include <sys/resource.h>

#ifdef __APPLE__
#include <climits>
#endif

namespace kelvane::control {

void raiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) {
        return;
    }
    rlim_t wanted = limit.rlim_max;
#ifdef __APPLE__
    // macOS refuses a soft limit above OPEN_MAX whatever the hard limit says.
    if (wanted > OPEN_MAX) {
        wanted = OPEN_MAX;
    }
#endif
    if (wanted > limit.rlim_cur) {
        limit.rlim_cur = wanted;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace kelvane::control
