// SHA-256 from the platform's crypto library, never hand-written.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kelvane::detail {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::string_view bytes);

} // namespace kelvane::detail
