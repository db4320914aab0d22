// The kernel's boot id as a boot session: one reading rule for every window system that takes
// it from a file (/proc/sys/kernel/random/boot_id on Linux).
#pragma once

#include <optional>
#include <string>

namespace kelvane {

// The file's text, at most 256 bytes, cut at the first NUL, trailing white space removed and
// made valid UTF-8; absent when the file cannot be read or holds nothing.
std::optional<std::string> readBootID(const std::string& path);

// The boot session a window system answers: the boot id from the file, read once (it cannot
// change while the process runs; only a read that failed is tried again), else "unknown".
class BootSessionFile {
public:
    explicit BootSessionFile(std::string path) : path_(std::move(path)) {}
    std::string read();

private:
    std::string path_;
    std::optional<std::string> id_;
};

} // namespace kelvane
