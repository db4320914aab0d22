/*
 * Reads a regular file into memory under a size cap, and replaces a file by renaming a finished
 * temporary over it. Both paths keep their descriptor in a small owner that closes it on an early
 * return. On the write side a failed system call becomes an error code taken from errno, so errno
 * must be read before another call can change it. Replacement keeps a strict order: write, flush,
 * close, rename, then sync the folder.
 */
#include "atomic_file.hpp"

#include "storage_flush.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace kelvane::detail {
namespace {

// Copying is deleted because two owners would close the same number twice, the second time perhaps
// after the system had reused it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close(); }

    int get() const { return fd_; }
    // Closes at most once: fd_ becomes -1 even when close fails, so the destructor does nothing
    // after an explicit call.
    bool close() {
        if (fd_ < 0) {
            return true;
        }
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

std::error_code lastError() {
    return {errno, std::generic_category()};
}

std::error_code writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may accept fewer bytes than offered: of 10 bytes with 4 accepted, the next pass
        // offers the remaining 6.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Makes the rename itself durable; a folder that cannot be synced loses nothing but that.
void syncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        flushToStorage(fd.get());
    }
}

} // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Looking first keeps FIFOs and devices from being opened at all; opening without blocking
    // and checking what was opened closes the gap where the name is replaced in between.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        return std::nullopt;
    }
    // The sign is tested before the cast, which would turn a negative size into a huge one.
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        return std::nullopt;
    }
    std::string content;
    // The size only sets the reservation; the loop below reads until end of file.
    content.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (count == 0) {
            return content;
        }
        // The file may grow while it is read.
        if (content.size() + static_cast<std::size_t>(count) > maxBytes) {
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

std::error_code replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path folder = target.parent_path();
    // For a/b.json the pattern is a/.tmp-b.json.XXXXXX. Staying in the target's folder matters
    // because rename cannot cross file systems.
    std::string pattern = (folder / std::string(temporaryFilePrefix)).string();
    pattern += target.filename().string();
    pattern += ".XXXXXX";
    // mkstemp writes the chosen characters into this buffer, which therefore has to be writable
    // and null-terminated; rename and unlink use the result.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    // mkstemp creates the file exclusively (O_EXCL), readable and writable by the user only.
    FileDescriptor fd(::mkstemp(name.data()));
    if (fd.get() < 0) {
        return lastError();
    }
    std::error_code error = writeAll(fd.get(), bytes);
    if (!error && !flushToStorage(fd.get())) {
        error = lastError();
    }
    // Closed before the rename because close can still report a failed write; an earlier error is
    // kept.
    if (!fd.close() && !error) {
        error = lastError();
    }
    if (!error && ::rename(name.data(), target.c_str()) != 0) {
        error = lastError();
    }
    if (error) {
        ::unlink(name.data());
        return error;
    }
    // A bare file name has an empty parent path, which open would reject.
    syncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return {};
}

} // namespace kelvane::detail
