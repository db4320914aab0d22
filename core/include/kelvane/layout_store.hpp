// Where the engine keeps layouts: by exact configuration, and the latest per set of displays.
#pragma once

#include "kelvane/records.hpp"

#include <optional>

namespace kelvane {

// Keys always come from the configuration argument, never from the layout's own fields.
// Results are copies. A store never reports a failure; it is called from one thread only.
class LayoutStore {
public:
    virtual ~LayoutStore() = default;

    // The layout saved for exactly this configuration (same configuration key).
    virtual std::optional<Layout> layout(const DisplayConfiguration& configuration) = 0;

    // The layout saved most recently for any arrangement of the same displays.
    virtual std::optional<Layout> latestForSet(const DisplayConfiguration& configuration) = 0;

    // Stores the layout as both the exact and the latest-for-set layout of the configuration.
    virtual void save(const Layout& layout, const DisplayConfiguration& configuration) = 0;
};

} // namespace kelvane
