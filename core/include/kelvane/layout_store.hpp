// Where the engine keeps layouts: by exact configuration, and the latest per set of displays.
#pragma once

#include "kelvane/records.hpp"
#include "kelvane/save_outcome.hpp"

#include <memory>

namespace kelvane {

// Keys always come from the configuration argument, never from the layout's own fields.
// Results are shared and never change, so callers read them in place without a copy: a later
// save replaces the stored layout and leaves those handed out before as they were. Null means
// absent. Lookups never fail (an unreadable layout is no layout); a save tells whether it
// reached the disk. A store is called from one thread only.
class LayoutStore {
public:
    virtual ~LayoutStore() = default;

    // The layout saved for exactly this configuration (same configuration key).
    virtual std::shared_ptr<const Layout> layout(const DisplayConfiguration& configuration) = 0;

    // The layout saved most recently for any arrangement of the same displays.
    virtual std::shared_ptr<const Layout>
    latestForSet(const DisplayConfiguration& configuration) = 0;

    // Stores the layout as both the exact and the latest-for-set layout of the configuration;
    // `written` only when both are stored.
    virtual SaveOutcome save(const Layout& layout, const DisplayConfiguration& configuration) = 0;

    // The engine calls this at each save cycle, before the cycle's lookups. A store kept in
    // files looks for files deleted behind its back at the lookups that follow, rather than at
    // every lookup.
    virtual void startSaveCycle() {}
};

} // namespace kelvane
