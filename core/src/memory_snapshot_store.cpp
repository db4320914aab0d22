/*
 * Holds snapshots in memory by name and hands out copies. While failing is set, saves and the
 * removal of a snapshot that is present are refused, but loading and listing go on working.
 */
#include "kelvane/memory_snapshot_store.hpp"

#include <utility>

namespace kelvane {

bool MemorySnapshotStore::save(const Snapshot& snapshot) {
    if (failing) {
        return false;
    }
    // Kept as the file store would read it back, and refused where it has no document.
    const std::optional<std::string> document = encodeSnapshot(snapshot);
    std::optional<Snapshot> kept = document ? decodeSnapshot(*document) : std::nullopt;
    if (!kept) {
        return false;
    }
    // Reached only once encoding and decoding have both succeeded, so a refused save leaves an
    // earlier snapshot of that name in place.
    snapshots.insert_or_assign(kept->name, std::move(*kept));
    return true;
}

std::optional<Snapshot> MemorySnapshotStore::load(std::string_view name) const {
    const auto it = snapshots.find(name);
    if (it == snapshots.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<std::string> MemorySnapshotStore::names() const {
    std::vector<std::string> names;
    names.reserve(snapshots.size());
    for (const auto& [name, snapshot] : snapshots) {
        names.push_back(name);
    }
    return names;
}

SnapshotStore::Removal MemorySnapshotStore::remove(std::string_view name) {
    const auto it = snapshots.find(name);
    if (it == snapshots.end()) {
        return Removal::missing;
    }
    // Tested after the lookup, so an unknown name answers missing even while failing is set.
    if (failing) {
        return Removal::failed;
    }
    snapshots.erase(it);
    return Removal::removed;
}

} // namespace kelvane
