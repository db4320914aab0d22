// The layout store the application uses: one JSON document per configuration
// ("layout-<digest>.json") and one per set of displays ("set-<key>.json") in one folder,
// with every layout read or written kept in memory so frequent lookups stay off the disk.
#pragma once

#include "kelvane/layout_store.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace kelvane {

class FileLayoutStore final : public LayoutStore {
public:
    // A larger file is not read: it is no layout. Far above any real one (500 windows take
    // about 68 KB), and small enough that reading it stays a few megabytes of memory.
    static constexpr std::size_t maximumFileBytes = 4u << 20;

    // Touches nothing on disk; the folder is created by the first save, readable by the user
    // alone.
    explicit FileLayoutStore(std::filesystem::path directory);

    const std::filesystem::path& directory() const { return directory_; }

    // By file base name; holds only names this store read or wrote successfully. A cached
    // name whose file has gone from the disk is written again at its first lookup after a save
    // cycle starts, and a configuration's set file also at that lookup of its exact layout.
    const std::unordered_map<std::string, std::shared_ptr<const Layout>>& cache() const {
        return cache_;
    }

    std::shared_ptr<const Layout> layout(const DisplayConfiguration& configuration) override;
    std::shared_ptr<const Layout> latestForSet(const DisplayConfiguration& configuration) override;

    // A failed first write changes nothing; a failed second write leaves the first file and
    // its cache entry updated. Either way the outcome names the cause.
    SaveOutcome save(const Layout& layout, const DisplayConfiguration& configuration) override;

    void startSaveCycle() override { checked_.clear(); }

private:
    const std::shared_ptr<const Layout>* load(const std::string& name);
    // Creates the folder's parents as needed and the folder itself for the user alone.
    std::error_code makeFolder();
    std::error_code write(const std::string& name, const std::string& document);
    // A cached name whose file was deleted behind the store's back (the whole folder, say) is
    // written again from what was last read or written under it. Looks once per save cycle.
    void rewriteIfGone(const std::string& name);
    // Once, before the store's first write: temporary files of saves that were killed, by their
    // own name pattern only and only when older than a minute. Not at a lookup, so that start-up
    // does not wait for a scan of the folder.
    void removeStaleTemporaryFiles();

    std::filesystem::path directory_;
    std::unordered_map<std::string, std::shared_ptr<const Layout>> cache_;
    // Cached names known to be on disk in this save cycle: read, written or looked for.
    std::unordered_set<std::string> checked_;
    // The displays of the last exact lookup, their key and their file's name.
    std::optional<DisplayConfiguration> lastConfiguration_;
    std::string lastKey_;
    std::string lastName_;
    bool swept_ = false;
};

} // namespace kelvane
