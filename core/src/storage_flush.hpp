// Flushing a written file all the way to the storage device. On Apple systems fsync leaves the
// data in the drive's cache, so a full flush comes first there and fsync is the fallback for
// file systems that refuse it.
#pragma once

namespace kelvane::detail {

// The platform's calls; each answers whether it succeeded. `full` is absent where fsync is
// already a full flush.
struct StorageFlush {
    bool (*full)(int fd) = nullptr;
    bool (*plain)(int fd) = nullptr;
};

// fsync, tried again when a signal interrupts it; the plain flush on every platform.
bool syncFile(int fd);

// This platform's calls (storage_flush_posix.cpp, storage_flush_apple.cpp).
StorageFlush platformStorageFlush();

// The full flush, else the plain one when the full one is refused or absent.
bool flushToStorage(int fd, const StorageFlush& calls = platformStorageFlush());

} // namespace kelvane::detail
