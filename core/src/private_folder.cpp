/*
 * Sets up a folder for records and sweeps leftover temporary files out of it. The sweep looks at
 * the folder's direct entries and deletes one only when its name, type and age all fit. The name
 * test cuts off the prefix and suffix and leaves the rest to the caller's rule.
 */
#include "private_folder.hpp"

#include "atomic_file.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

namespace kelvane::detail {
namespace {

constexpr auto staleAfter = std::chrono::minutes(1);
// mkstemp's six characters and the dot before them.
constexpr std::size_t temporarySuffixLength = 7;

// Spelled out as ranges so that the locale has no say, as it would with std::isalnum.
bool isAsciiAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// ".tmp-" + target + "." + six characters of mkstemp's.
bool isTemporaryOf(std::string_view name, TargetNameRule isOwnTarget) {
    // The length test leaves at least one character for the target and keeps the subtraction below
    // from wrapping. ".tmp-a.Xy12Z9" has 13 characters, one more than prefix and suffix together,
    // and its target is "a".
    if (!name.starts_with(temporaryFilePrefix) ||
        name.size() <= temporaryFilePrefix.size() + temporarySuffixLength) {
        return false;
    }
    const std::string_view suffix = name.substr(name.size() - temporarySuffixLength);
    if (suffix.front() != '.' ||
        !std::all_of(suffix.begin() + 1, suffix.end(), isAsciiAlphanumeric)) {
        return false;
    }
    const std::string_view target = name.substr(
        temporaryFilePrefix.size(), name.size() - temporaryFilePrefix.size() - suffix.size());
    return isOwnTarget(target);
}

} // namespace

std::error_code makePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return {};
    }
    const std::filesystem::path parent = folder.parent_path();
    // A bare relative name has no parent to create.
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
        if (error) {
            return error;
        }
    }
    // What the user keeps here tells where they work and what with: the folder is theirs alone.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return {errno, std::generic_category()};
    }
    // EEXIST also comes back when a plain file holds the name, so the folder is checked again
    // before success is reported.
    if (!std::filesystem::is_directory(folder, error)) {
        return error ? error : std::make_error_code(std::errc::not_a_directory);
    }
    return {};
}

// Empty text passes too; any length rule is the caller's to check.
bool isLowerHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void removeStaleTemporaryFiles(const std::filesystem::path& folder, TargetNameRule isOwnTarget) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return; // no folder yet: nothing left over either
    }
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : entries) {
        std::error_code ignored;
        // is_regular_file follows links, so a link to a regular file needs the separate is_symlink
        // test.
        if (!isTemporaryOf(entry.path().filename().native(), isOwnTarget) ||
            !entry.is_regular_file(ignored) || entry.is_symlink(ignored)) {
            continue;
        }
        const auto written = entry.last_write_time(ignored);
        // A file whose time can't be read stays, as does one dated in the future, whose age is
        // negative.
        if (!ignored && now - written > staleAfter) {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

} // namespace kelvane::detail
