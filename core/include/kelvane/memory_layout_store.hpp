// A layout store in memory, for tests and simulations; it counts its writes.
#pragma once

#include "kelvane/layout_store.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace kelvane {

class MemoryLayoutStore final : public LayoutStore {
public:
    using Layouts = std::map<std::string, std::shared_ptr<const Layout>>;

    Layouts layouts;         // by configuration key (the full text)
    Layouts latestBySet;     // by display-set key
    std::int64_t writes = 0; // save calls since creation

    std::shared_ptr<const Layout> layout(const DisplayConfiguration& configuration) override;
    std::shared_ptr<const Layout> latestForSet(const DisplayConfiguration& configuration) override;
    SaveOutcome save(const Layout& layout, const DisplayConfiguration& configuration) override;
};

} // namespace kelvane
