// fsync reaches the storage device on Linux; there is no stronger call to try first.
#include "storage_flush.hpp"

namespace kelvane::detail {

StorageFlush platformStorageFlush() {
    return StorageFlush{nullptr, &syncFile};
}

} // namespace kelvane::detail
