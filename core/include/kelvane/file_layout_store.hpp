// The layout store the application uses: one JSON document per configuration
// ("layout-<digest>.json") and one per set of displays ("set-<key>.json") in one folder,
// with every layout read or written kept in memory so frequent lookups stay off the disk.
#pragma once

#include "kelvane/layout_store.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace kelvane {

class FileLayoutStore final : public LayoutStore {
public:
    // Touches nothing on disk; the folder is created by the first save.
    explicit FileLayoutStore(std::filesystem::path directory);

    const std::filesystem::path& directory() const { return directory_; }

    // By file base name; holds only names this store read or wrote successfully.
    const std::unordered_map<std::string, std::shared_ptr<const Layout>>& cache() const {
        return cache_;
    }

    std::shared_ptr<const Layout> layout(const DisplayConfiguration& configuration) override;
    std::shared_ptr<const Layout> latestForSet(const DisplayConfiguration& configuration) override;

    // Failures are discarded: a failed first write changes nothing, a failed second write
    // leaves the first file and its cache entry updated.
    void save(const Layout& layout, const DisplayConfiguration& configuration) override;

private:
    const std::shared_ptr<const Layout>* load(const std::string& name);

    std::filesystem::path directory_;
    std::unordered_map<std::string, std::shared_ptr<const Layout>> cache_;
};

} // namespace kelvane
