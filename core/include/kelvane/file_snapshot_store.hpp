// The snapshot store the application uses: one document per snapshot in a folder of its own,
// in a file named by a digest of the name, never by the name itself.
#pragma once

#include "kelvane/snapshot_name_rule.hpp"
#include "kelvane/snapshot_store.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// Every call looks at the folder, so the command line and the running application see the same
// snapshots; a file is read again only when it changed since this store last read it.
class FileSnapshotStore final : public SnapshotStore {
public:
    // What tells a file's version apart without reading it.
    struct FileIdentity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNanoseconds = 0;
        std::int64_t changedNanoseconds = 0;
        std::uint32_t mode = 0;

        friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    };

    // Touches nothing on disk; the folder is created by the first save, for the user alone.
    // Only names `acceptsName` takes are saved, read, listed or deleted: a document planted in
    // the folder under another name is no snapshot.
    explicit FileSnapshotStore(std::filesystem::path directory,
                               SnapshotNameRule acceptsName = isPlainSnapshotName);

    const std::filesystem::path& directory() const { return directory_; }

    // "snapshot-" + shortDigest(name) + ".json".
    static std::string fileName(std::string_view name);

    // Writes the document atomically, the store's first save first sweeping the temporary files
    // of saves that were killed. Also false when the file is taken by another name whose digest is
    // the same.
    bool save(const Snapshot& snapshot) override;
    std::optional<Snapshot> load(std::string_view name) const override;
    // Each listed name is the one it loads by. Costs a look at each file; only a file that
    // changed since this store last read or wrote it is read.
    std::vector<std::string> names() const override;
    Removal remove(std::string_view name) override;

private:
    // A file as last read or written, and the snapshot name it holds (none: no snapshot).
    struct KnownFile {
        FileIdentity identity;
        std::optional<std::string> name;
    };

    std::filesystem::path directory_;
    SnapshotNameRule acceptsName_;
    // By file name, for the files seen at the last listing or written since.
    mutable std::map<std::string, KnownFile, std::less<>> known_;
    bool swept_ = false;
};

} // namespace kelvane
