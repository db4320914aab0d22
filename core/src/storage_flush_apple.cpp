// F_FULLFSYNC asks the drive to write its cache to the medium; fsync alone does not on Apple
// systems. Some file systems (network shares, FAT volumes) refuse it, and then fsync serves.
#include "storage_flush.hpp"

#include <fcntl.h>

namespace kelvane::detail {
namespace {

bool fullSync(int fd) {
    return ::fcntl(fd, F_FULLFSYNC) != -1;
}

} // namespace

StorageFlush platformStorageFlush() {
    return StorageFlush{&fullSync, &syncFile};
}

} // namespace kelvane::detail
