// The JSON document of one layout: compact, keys sorted, numbers that read back exactly.
#pragma once

#include "kelvane/records.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// A window's maximised state as the document spells it: "horizontal", "vertical" or "both";
// absent for any other text.
const char* maximizedText(Maximized maximized);
std::optional<Maximized> maximizedFromText(std::string_view text);

// Absent when the layout holds a non-finite number: such a layout has no document.
std::optional<std::string> encodeLayout(const Layout& layout);

// A layout document nests five deep; one with more containers open at once than this, in
// ignored keys included, is no layout.
inline constexpr std::size_t maximumLayoutNesting = 64;

// The whole layout, or absent when the text is not a valid layout document.
std::optional<Layout> decodeLayout(std::string_view document);

} // namespace kelvane
