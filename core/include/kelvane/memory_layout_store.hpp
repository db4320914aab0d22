// A layout store in memory, for tests and simulations; it counts its writes.
#pragma once

#include "kelvane/layout_store.hpp"

#include <cstdint>
#include <map>
#include <string>

namespace kelvane {

class MemoryLayoutStore final : public LayoutStore {
public:
    std::map<std::string, Layout> layouts;     // by configuration key (the full text)
    std::map<std::string, Layout> latestBySet; // by display-set key
    std::int64_t writes = 0;                   // save calls since creation

    std::optional<Layout> layout(const DisplayConfiguration& configuration) override;
    std::optional<Layout> latestForSet(const DisplayConfiguration& configuration) override;
    void save(const Layout& layout, const DisplayConfiguration& configuration) override;
};

} // namespace kelvane
