// Reading the entries of the window server's window list, which any process may fill with
// anything: each is a dictionary of texts, and only exact whole numbers name a window or process.
#pragma once

#include "kelvane/mac/mac_platform.hpp"

#include <cstdint>
#include <optional>
#include <utility>

namespace kelvane {

// A dictionary whose keys are all texts, as every window-server entry is.
inline bool isWindowInfo(MacPlatform& platform, PlatformRef entry) {
    if (entry == PlatformRef::null || platform.kindOf(entry) != ValueKind::dictionary) {
        return false;
    }
    for (const PlatformRef key : platform.dictionaryKeys(entry)) {
        if (key == PlatformRef::null || platform.kindOf(key) != ValueKind::text) {
            return false;
        }
    }
    return true;
}

// The entry's whole number for `key` when it fits T exactly; a value that would have to be
// cut or rounded names no window or process.
template <typename T>
std::optional<T> exactNumber(MacPlatform& platform, PlatformRef entry, WindowInfoKey key) {
    const PlatformRef value = platform.windowInfoValue(entry, key);
    if (value == PlatformRef::null || platform.kindOf(value) != ValueKind::number) {
        return std::nullopt;
    }
    std::int64_t number = 0;
    if (!platform.integerValue(value, number) || !std::in_range<T>(number)) {
        return std::nullopt;
    }
    return static_cast<T>(number);
}

} // namespace kelvane
