#include "kelvane/file_snapshot_store.hpp"

#include "atomic_file.hpp"
#include "kelvane/file_layout_store.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/layout_json.hpp"
#include "kelvane/utf8.hpp"
#include "private_folder.hpp"

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <system_error>
#include <utility>

namespace kelvane {
namespace {

using json = nlohmann::json;

constexpr std::string_view filePrefix = "snapshot-";
constexpr std::string_view fileSuffix = ".json";
// A snapshot holds one layout: the same bound as a layout file, checked before reading.
constexpr std::size_t maximumSnapshotBytes = FileLayoutStore::maximumFileBytes;

bool validName(std::string_view name) {
    return !name.empty() && sanitizedUTF8(name) == name;
}

// A folder made by an earlier release was open to everyone for reading; it becomes the user's
// alone like a new one. Only a real folder of this user's is changed.
void closeFolder(const std::filesystem::path& folder) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
        status.st_uid == ::geteuid() && (status.st_mode & 077) != 0) {
        ::chmod(folder.c_str(), status.st_mode & 0700);
    }
}

} // namespace

std::optional<std::string> encodeSnapshot(const Snapshot& snapshot) {
    if (!validName(snapshot.name)) {
        return std::nullopt;
    }
    const std::optional<std::string> layout = encodeLayout(snapshot.layout);
    if (!layout) {
        return std::nullopt;
    }
    // The layout's own writer fixes its numbers; the name joins its keys, which stay sorted.
    json document = json::parse(*layout);
    document["name"] = snapshot.name;
    return document.dump();
}

std::optional<Snapshot> decodeSnapshot(std::string_view document) {
    std::optional<Layout> layout = decodeLayout(document);
    if (!layout) {
        return std::nullopt;
    }
    const json parsed = json::parse(document, nullptr, false);
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    const auto name = parsed.find("name");
    if (name == parsed.end() || !name->is_string() || !validName(name->get<std::string>())) {
        return std::nullopt;
    }
    return Snapshot{name->get<std::string>(), std::move(*layout)};
}

FileSnapshotStore::FileSnapshotStore(std::filesystem::path directory, SnapshotNameRule acceptsName)
    : directory_(std::move(directory)), acceptsName_(std::move(acceptsName)) {}

std::string FileSnapshotStore::fileName(std::string_view name) {
    return std::string(filePrefix) + shortDigest(name) + std::string(fileSuffix);
}

bool FileSnapshotStore::save(const Snapshot& snapshot) {
    const std::optional<std::string> document = encodeSnapshot(snapshot);
    if (!document || !acceptsName_(snapshot.name) || detail::makePrivateFolder(directory_)) {
        return false;
    }
    closeFolder(directory_);
    static const std::regex ownTarget("snapshot-[0-9a-f]{16}\\.json");
    detail::removeStaleTemporaryFiles(directory_, ownTarget);
    const std::filesystem::path path = directory_ / fileName(snapshot.name);
    // Two names sharing a digest: the one already kept is not overwritten.
    if (const auto existing = detail::readWholeFile(path, maximumSnapshotBytes)) {
        if (const auto kept = decodeSnapshot(*existing); kept && kept->name != snapshot.name) {
            return false;
        }
    }
    return !detail::replaceFileAtomically(path, *document);
}

std::optional<Snapshot> FileSnapshotStore::load(std::string_view name) const {
    if (!validName(name) || !acceptsName_(name)) {
        return std::nullopt;
    }
    const auto content = detail::readWholeFile(directory_ / fileName(name), maximumSnapshotBytes);
    if (!content) {
        return std::nullopt;
    }
    std::optional<Snapshot> snapshot = decodeSnapshot(*content);
    if (!snapshot || snapshot->name != name) {
        return std::nullopt;
    }
    return snapshot;
}

std::vector<std::string> FileSnapshotStore::names() const {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory_, error), end; !error && it != end;
         it.increment(error)) {
        const std::string file = it->path().filename().string();
        if (!file.starts_with(filePrefix) || !file.ends_with(fileSuffix)) {
            continue;
        }
        const auto content = detail::readWholeFile(it->path(), maximumSnapshotBytes);
        if (!content) {
            continue;
        }
        // A document only counts under the file its name leads to, and under a name that can
        // be asked for: a planted one would otherwise stand beside, or in for, the user's own.
        if (auto snapshot = decodeSnapshot(*content);
            snapshot && fileName(snapshot->name) == file && acceptsName_(snapshot->name)) {
            names.push_back(std::move(snapshot->name));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

FileSnapshotStore::Removal FileSnapshotStore::remove(std::string_view name) {
    if (!load(name)) {
        return Removal::missing;
    }
    std::error_code error;
    return std::filesystem::remove(directory_ / fileName(name), error) && !error ? Removal::removed
                                                                                 : Removal::failed;
}

} // namespace kelvane
