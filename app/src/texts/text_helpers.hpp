// What the text lookups of texts.cpp and command_texts.cpp share: the count Qt's plural forms
// take, and which platform's wording applies.
#pragma once

#include "platform/platform_kind.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kelvane::texts::detail {

// The count as Qt's plural lookup takes it; window counts are far below the limit.
inline int countForPlural(std::int64_t count) {
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, std::numeric_limits<int>::max()));
}

inline bool onMac(PlatformKind kind) {
    return kind == PlatformKind::macOS;
}

} // namespace kelvane::texts::detail
