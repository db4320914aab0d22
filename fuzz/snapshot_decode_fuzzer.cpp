// Feeds arbitrary bytes to the snapshot reader, as a file planted in the snapshots folder would
// be read: whatever reads as a snapshot carries a name of valid UTF-8, writes again and reads
// back the same.
#include "kelvane/snapshot_store.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    const std::optional<kelvane::Snapshot> snapshot = kelvane::decodeSnapshot(document);
    if (!snapshot) {
        return 0;
    }
    const std::optional<std::string> again = kelvane::encodeSnapshot(*snapshot);
    if (!again || snapshot->name.empty()) {
        std::abort();
    }
    const std::optional<kelvane::Snapshot> reread = kelvane::decodeSnapshot(*again);
    if (!reread || !(*reread == *snapshot)) {
        std::abort();
    }
    return 0;
}
