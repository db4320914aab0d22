// The snapshot store the application uses: one document per snapshot in a folder of its own,
// in a file named by a digest of the name, never by the name itself.
#pragma once

#include "kelvane/snapshot_name_rule.hpp"
#include "kelvane/snapshot_store.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// No cache: every call reads the folder, so the command line and the running application see
// the same snapshots.
class FileSnapshotStore final : public SnapshotStore {
public:
    // Touches nothing on disk; the folder is created by the first save, for the user alone.
    // Only names `acceptsName` takes are saved, read, listed or deleted: a document planted in
    // the folder under another name is no snapshot.
    explicit FileSnapshotStore(std::filesystem::path directory,
                               SnapshotNameRule acceptsName = isPlainSnapshotName);

    const std::filesystem::path& directory() const { return directory_; }

    // "snapshot-" + shortDigest(name) + ".json".
    static std::string fileName(std::string_view name);

    // Writes the document atomically, first sweeping the temporary files of saves that were
    // killed. Also false when the file is taken by another name whose digest is the same.
    bool save(const Snapshot& snapshot) override;
    std::optional<Snapshot> load(std::string_view name) const override;
    // Each listed name is the one it loads by.
    std::vector<std::string> names() const override;
    Removal remove(std::string_view name) override;

private:
    std::filesystem::path directory_;
    SnapshotNameRule acceptsName_;
};

} // namespace kelvane
