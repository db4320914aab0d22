// Named snapshots: arrangements the user keeps under a name of their own, one document per
// snapshot in a folder of their own. A document is the layout document with the name added;
// its file is named by a digest of the name, never by the name itself, and only the user
// deletes one.
#pragma once

#include "kelvane/records.hpp"
#include "kelvane/snapshot_name_rule.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

struct Snapshot {
    std::string name; // as the user gave it, normalised by the caller; compared byte for byte
    Layout layout;

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// The snapshot document, or absent when the layout holds a non-finite number or the name is
// empty or not valid UTF-8.
std::optional<std::string> encodeSnapshot(const Snapshot& snapshot);
std::optional<Snapshot> decodeSnapshot(std::string_view document);

// No cache: every call reads the folder, so the command line and the running application see
// the same snapshots. Called from one thread at a time.
class FileSnapshotStore {
public:
    enum class Removal { removed, missing, failed };

    // Touches nothing on disk; the folder is created by the first save, for the user alone.
    // Only names `acceptsName` takes are saved, read, listed or deleted.
    explicit FileSnapshotStore(std::filesystem::path directory,
                               SnapshotNameRule acceptsName = isPlainSnapshotName);

    const std::filesystem::path& directory() const { return directory_; }

    // "snapshot-" + shortDigest(name) + ".json".
    static std::string fileName(std::string_view name);

    // Writes the document atomically, replacing a snapshot of the same name, and first sweeps
    // the temporary files of saves that were killed. False when nothing was written, also when
    // the file is taken by another name whose digest is the same.
    bool save(const Snapshot& snapshot);
    std::optional<Snapshot> load(std::string_view name) const;
    bool contains(std::string_view name) const { return load(name).has_value(); }
    // The names of every readable snapshot the rule accepts, each the name it loads by, in byte
    // order.
    std::vector<std::string> names() const;
    Removal remove(std::string_view name);

private:
    std::filesystem::path directory_;
    SnapshotNameRule acceptsName_;
};

} // namespace kelvane
