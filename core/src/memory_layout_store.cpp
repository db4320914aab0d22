/*
 * Keeps layouts in memory under two keys, one from configurationKey and one from displaySetKey. A
 * save replaces the entry under both, so latestForSet answers with the last layout saved for a
 * display set. Lookups that find nothing give null.
 */
#include "kelvane/memory_layout_store.hpp"

#include "kelvane/keys.hpp"

namespace kelvane {
namespace {

std::shared_ptr<const Layout> find(const MemoryLayoutStore::Layouts& map, const std::string& key) {
    const auto it = map.find(key);
    if (it == map.end()) {
        return nullptr;
    }
    return it->second;
}

} // namespace

std::shared_ptr<const Layout> MemoryLayoutStore::layout(const DisplayConfiguration& configuration) {
    return find(layouts, configurationKey(configuration));
}

std::shared_ptr<const Layout>
MemoryLayoutStore::latestForSet(const DisplayConfiguration& configuration) {
    return find(latestBySet, displaySetKey(configuration));
}

SaveOutcome MemoryLayoutStore::save(const Layout& layout,
                                    const DisplayConfiguration& configuration) {
    // Copied once and shared by both maps, so later changes to the caller's layout don't reach it.
    const auto stored = std::make_shared<const Layout>(layout);
    layouts.insert_or_assign(configurationKey(configuration), stored);
    latestBySet.insert_or_assign(displaySetKey(configuration), stored);
    ++writes;
    return SaveOutcome::written;
}

} // namespace kelvane
