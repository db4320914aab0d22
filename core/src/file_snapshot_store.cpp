#include "kelvane/file_snapshot_store.hpp"

#include "atomic_file.hpp"
#include "kelvane/file_layout_store.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/layout_json.hpp"
#include "kelvane/utf8.hpp"
#include "private_folder.hpp"

#include <nlohmann/json.hpp>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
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

// What stat tells of a file, enough to see that it was replaced or written since it was read:
// an atomic save gives the name a new inode, a write in place moves the times.
// Followed like the read that would follow it: at `name` inside the folder open as `folder`.
std::optional<FileSnapshotStore::FileIdentity> identityOf(int folder, const char* name) {
    struct stat status {};
    if (::fstatat(folder, name, &status, 0) != 0) {
        return std::nullopt;
    }
    return FileSnapshotStore::FileIdentity{
        static_cast<std::uint64_t>(status.st_dev),
        static_cast<std::uint64_t>(status.st_ino),
        static_cast<std::int64_t>(status.st_size),
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
        static_cast<std::int64_t>(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec,
        static_cast<std::uint32_t>(status.st_mode)};
}

bool isTargetOfSnapshot(std::string_view name) {
    constexpr std::size_t digestLength = 16;
    if (name.size() != filePrefix.size() + digestLength + fileSuffix.size() ||
        !name.starts_with(filePrefix) || !name.ends_with(fileSuffix)) {
        return false;
    }
    return detail::isLowerHex(name.substr(filePrefix.size(), digestLength));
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
    // Only this store's saves leave temporary files behind: one sweep per store will do.
    if (!swept_) {
        swept_ = true;
        detail::removeStaleTemporaryFiles(directory_, isTargetOfSnapshot);
    }
    const std::string file = fileName(snapshot.name);
    const std::filesystem::path path = directory_ / file;
    // Two names sharing a digest: the one already kept is not overwritten.
    if (const auto existing = detail::readWholeFile(path, maximumSnapshotBytes)) {
        if (const auto kept = decodeSnapshot(*existing); kept && kept->name != snapshot.name) {
            return false;
        }
    }
    if (detail::replaceFileAtomically(path, *document)) {
        known_.erase(file);
        return false;
    }
    // What was just written need not be read back for the next list.
    if (const auto identity = identityOf(AT_FDCWD, path.c_str())) {
        known_.insert_or_assign(file, KnownFile{*identity, snapshot.name});
    } else {
        known_.erase(file);
    }
    return true;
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
    std::map<std::string, KnownFile, std::less<>> seen;
    // Read with the system's own calls: a path object per entry costs more than the look.
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(directory_.c_str()), ::closedir);
    if (!folder) {
        known_.clear();
        return names;
    }
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string_view file = entry->d_name;
        if (!file.starts_with(filePrefix) || !file.ends_with(fileSuffix)) {
            continue;
        }
        const std::optional<FileIdentity> identity =
            identityOf(::dirfd(folder.get()), entry->d_name);
        if (!identity) {
            continue;
        }
        // A file unchanged since it was read answers what it answered then, snapshot or not.
        if (auto known = known_.find(file);
            known != known_.end() && known->second.identity == *identity) {
            if (known->second.name) {
                names.push_back(*known->second.name);
            }
            seen.insert(known_.extract(known));
            continue;
        }
        const auto content = detail::readWholeFile(directory_ / file, maximumSnapshotBytes);
        if (!content) {
            continue; // not remembered: a read that failed may succeed next time
        }
        // A document only counts under the file its name leads to, and under a name that can
        // be asked for: a planted one would otherwise stand beside, or in for, the user's own.
        std::optional<std::string> name;
        if (auto snapshot = decodeSnapshot(*content);
            snapshot && fileName(snapshot->name) == file && acceptsName_(snapshot->name)) {
            name = std::move(snapshot->name);
            names.push_back(*name);
        }
        seen.insert_or_assign(std::string(file), KnownFile{*identity, std::move(name)});
    }
    // Files gone from the folder are forgotten.
    known_ = std::move(seen);
    std::sort(names.begin(), names.end());
    return names;
}

FileSnapshotStore::Removal FileSnapshotStore::remove(std::string_view name) {
    if (!load(name)) {
        return Removal::missing;
    }
    const std::string file = fileName(name);
    known_.erase(file);
    std::error_code error;
    return std::filesystem::remove(directory_ / file, error) && !error ? Removal::removed
                                                                       : Removal::failed;
}

} // namespace kelvane
