// fsync reaches the storage device on Linux; there is no stronger call to try first.
#include "storage_flush.hpp"

#include <cerrno>
#include <unistd.h>

namespace kelvane::detail {
namespace {

bool syncFile(int fd) {
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace

StorageFlush platformStorageFlush() {
    return StorageFlush{nullptr, &syncFile};
}

} // namespace kelvane::detail
