// The rules every folder of the user's records keeps: created for the user alone, and swept of
// the temporary files that saves killed midway left behind.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace kelvane::detail {

// Creates the folder's parents as needed and the folder itself with mode 0700; an existing
// folder is used as it is. Answers the error met, or none.
std::error_code makePrivateFolder(const std::filesystem::path& folder);

// Whether a target file name is one of a store's own.
using TargetNameRule = bool (*)(std::string_view fileName);

// Removes the folder's temporary files (see temporaryFilePrefix) whose target file name
// `isOwnTarget` takes and that are older than a minute: younger ones may belong to a save still
// under way in another process. Links and anything but regular files are left alone.
void removeStaleTemporaryFiles(const std::filesystem::path& folder, TargetNameRule isOwnTarget);

// True when every character is one of 0-9 and a-f.
bool isLowerHex(std::string_view text);

} // namespace kelvane::detail
