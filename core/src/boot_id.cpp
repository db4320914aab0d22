/*
 * Reads a boot identifier from the start of a file and keeps the first one found for later calls.
 */
#include "kelvane/boot_id.hpp"

#include "kelvane/utf8.hpp"
#include "kelvane/window_system.hpp"

#include <fstream>

namespace kelvane {

// Only the first 256 bytes count, cut at the first NUL and then trimmed at the end: "abc\n" gives
// "abc".
std::optional<std::string> readBootID(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    char buffer[256];
    file.read(buffer, sizeof buffer);
    std::string text(buffer, static_cast<std::size_t>(file.gcount()));
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                             text.back() == '\t')) {
        text.pop_back();
    }
    if (text.empty()) {
        return std::nullopt;
    }
    return sanitizedUTF8(text);
}

std::string BootSessionFile::read() {
    // A failed read is not remembered, so the next call tries the file again.
    if (!id_) {
        id_ = readBootID(path_);
    }
    return id_ ? *id_ : std::string(unknownBootSession);
}

} // namespace kelvane
