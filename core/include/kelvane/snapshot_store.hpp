// Named snapshots: arrangements the user keeps under a name of their own, their document (the
// layout document with the name added), and the store that keeps them. Only the user deletes
// one.
#pragma once

#include "kelvane/records.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

struct Snapshot {
    std::string name; // as the user gave it, normalised by the caller; compared byte for byte
    Layout layout;

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// The snapshot document, or absent when the layout holds a non-finite number or the name is
// empty or not valid UTF-8.
std::optional<std::string> encodeSnapshot(const Snapshot& snapshot);
std::optional<Snapshot> decodeSnapshot(std::string_view document);

// A snapshot is kept only when it has a document: a name that is not empty and is valid UTF-8,
// and a layout without a non-finite number. Lookups never fail (an unreadable
// snapshot is no snapshot); a save and a removal tell whether they happened. A store is called
// from one thread at a time.
class SnapshotStore {
public:
    enum class Removal { removed, missing, failed };

    virtual ~SnapshotStore() = default;

    // Keeps the snapshot, replacing one of the same name. False when nothing was kept.
    virtual bool save(const Snapshot& snapshot) = 0;
    virtual std::optional<Snapshot> load(std::string_view name) const = 0;
    bool contains(std::string_view name) const { return load(name).has_value(); }
    // The names of every readable snapshot, in byte order.
    virtual std::vector<std::string> names() const = 0;
    virtual Removal remove(std::string_view name) = 0;
};

} // namespace kelvane
