#include "kelvane/memory_layout_store.hpp"

#include "kelvane/keys.hpp"

namespace kelvane {
namespace {

std::optional<Layout> find(const std::map<std::string, Layout>& map, const std::string& key) {
    const auto it = map.find(key);
    if (it == map.end()) {
        return std::nullopt;
    }
    return it->second;
}

} // namespace

std::optional<Layout> MemoryLayoutStore::layout(const DisplayConfiguration& configuration) {
    return find(layouts, configurationKey(configuration));
}

std::optional<Layout> MemoryLayoutStore::latestForSet(const DisplayConfiguration& configuration) {
    return find(latestBySet, displaySetKey(configuration));
}

void MemoryLayoutStore::save(const Layout& layout, const DisplayConfiguration& configuration) {
    layouts.insert_or_assign(configurationKey(configuration), layout);
    latestBySet.insert_or_assign(displaySetKey(configuration), layout);
    ++writes;
}

} // namespace kelvane
