// Whole-file reads and atomic whole-file replacement on POSIX file systems.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane::detail {

// The whole content of a regular file, or absent when it is missing or cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Writes the bytes to a temporary file created exclusively beside the target, flushes it to
// disk and renames it over the target, so a reader sees the old file or the whole new one.
// On failure the temporary file is removed and the target is untouched.
bool replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Temporary files start with this and never look like a layout file.
inline constexpr std::string_view temporaryFilePrefix = ".tmp-";

} // namespace kelvane::detail
