#include "kelvane/snapshot_name_rule.hpp"

#include "kelvane/utf8.hpp"

namespace kelvane {

bool isPlainSnapshotName(std::string_view name) {
    if (name.empty() || !isWellFormedUTF8(name)) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
        // U+0080 to U+009F are 0xC2 0x80 to 0xC2 0x9F in UTF-8.
        if (byte == 0xC2 && i + 1 < name.size() &&
            static_cast<unsigned char>(name[i + 1]) <= 0x9F) {
            return false;
        }
    }
    return true;
}

} // namespace kelvane
