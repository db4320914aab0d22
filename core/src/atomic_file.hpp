// Whole-file reads and atomic whole-file replacement on POSIX file systems.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace kelvane::detail {

// The whole content of a regular file, or absent when it is missing, is anything but a regular
// file (a FIFO, a device, a folder), cannot be read or holds more than `maxBytes`. Never waits
// on a FIFO or device and never reads more than `maxBytes` + 1 bytes.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// Writes the bytes to a temporary file created exclusively beside the target, flushes it to
// storage and renames it over the target, so a reader sees the old file or the whole new one.
// Answers the first error met, or no error. On failure the temporary file is removed and the
// target is untouched.
std::error_code replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Temporary files start with this and never look like a layout file; the target's file name
// and a dot follow, then six characters chosen by mkstemp.
inline constexpr std::string_view temporaryFilePrefix = ".tmp-";

} // namespace kelvane::detail
