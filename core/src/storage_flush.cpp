/*
 * Flushes a file through the calls it is handed, stopping at the first success; with neither call
 * present the answer is false.
 */
#include "storage_flush.hpp"

#include <cerrno>
#include <unistd.h>

namespace kelvane::detail {

bool syncFile(int fd) {
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool flushToStorage(int fd, const StorageFlush& calls) {
    if (calls.full != nullptr && calls.full(fd)) {
        return true;
    }
    return calls.plain != nullptr && calls.plain(fd);
}

} // namespace kelvane::detail
