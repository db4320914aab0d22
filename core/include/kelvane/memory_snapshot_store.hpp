// A snapshot store in memory, for tests and simulations: it keeps and refuses what the file
// store keeps and refuses, and can be told to fail as a full disk would.
#pragma once

#include "kelvane/snapshot_store.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class MemorySnapshotStore final : public SnapshotStore {
public:
    // By name; byte order, as names() lists them.
    std::map<std::string, Snapshot, std::less<>> snapshots;
    // While set, every save and every removal of a kept snapshot fails and changes nothing.
    bool failing = false;

    bool save(const Snapshot& snapshot) override;
    std::optional<Snapshot> load(std::string_view name) const override;
    std::vector<std::string> names() const override;
    Removal remove(std::string_view name) override;
};

} // namespace kelvane
