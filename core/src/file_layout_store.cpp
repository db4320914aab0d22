#include "kelvane/file_layout_store.hpp"

#include "atomic_file.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/layout_json.hpp"

#include <system_error>
#include <utility>

namespace kelvane {
namespace {

std::string exactName(const DisplayConfiguration& configuration) {
    return "layout-" + configurationDigest(configuration);
}

std::string setName(const DisplayConfiguration& configuration) {
    return "set-" + displaySetKey(configuration);
}

} // namespace

FileLayoutStore::FileLayoutStore(std::filesystem::path directory)
    : directory_(std::move(directory)) {}

const std::shared_ptr<const Layout>* FileLayoutStore::load(const std::string& name) {
    if (const auto it = cache_.find(name); it != cache_.end()) {
        return &it->second;
    }
    // Failed reads are not remembered: a file repaired later is read at the next lookup.
    const auto content = detail::readWholeFile(directory_ / (name + ".json"));
    if (!content) {
        return nullptr;
    }
    auto layout = decodeLayout(*content);
    if (!layout) {
        return nullptr;
    }
    return &cache_.insert_or_assign(name, std::make_shared<const Layout>(std::move(*layout)))
                .first->second;
}

std::shared_ptr<const Layout> FileLayoutStore::layout(const DisplayConfiguration& configuration) {
    const std::string key = configurationKey(configuration);
    const std::shared_ptr<const Layout>* found = load("layout-" + shortDigest(key));
    // Digests are short: only a layout for exactly this configuration counts.
    if (found == nullptr || (*found)->configurationKey != key) {
        return nullptr;
    }
    return *found;
}

std::shared_ptr<const Layout>
FileLayoutStore::latestForSet(const DisplayConfiguration& configuration) {
    const std::shared_ptr<const Layout>* found = load(setName(configuration));
    if (found == nullptr) {
        return nullptr;
    }
    return *found;
}

void FileLayoutStore::save(const Layout& layout, const DisplayConfiguration& configuration) {
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error || !std::filesystem::is_directory(directory_, error)) {
        return;
    }
    const auto document = encodeLayout(layout);
    if (!document) {
        return;
    }
    // One copy, shared by both entries and by every later lookup.
    const auto stored = std::make_shared<const Layout>(layout);
    for (const std::string& name : {exactName(configuration), setName(configuration)}) {
        if (!detail::replaceFileAtomically(directory_ / (name + ".json"), *document)) {
            return;
        }
        cache_.insert_or_assign(name, stored);
    }
}

} // namespace kelvane
