#include "storage_flush.hpp"

namespace kelvane::detail {

bool flushToStorage(int fd, const StorageFlush& calls) {
    if (calls.full != nullptr && calls.full(fd)) {
        return true;
    }
    return calls.plain != nullptr && calls.plain(fd);
}

} // namespace kelvane::detail
