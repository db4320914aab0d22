// The texts that name a display configuration, and the short digest used for file names and
// for window titles (which are never stored themselves).
#pragma once

#include "kelvane/records.hpp"

#include <string>
#include <string_view>

namespace kelvane {

// The first 8 bytes of the SHA-256 of the UTF-8 bytes, as 16 lowercase hex digits.
std::string shortDigest(std::string_view text);

// "" for an empty title, otherwise shortDigest of it; nothing is trimmed.
std::string hashTitle(std::string_view title);

// uuid@WIDTHxHEIGHT+X+Y of the display's integral frame, e.g. "U@1920x1080+-1920+0".
std::string displayDescriptor(const DisplayInfo& display);

// The descriptors in uuid order joined with "|"; "" for no displays. Equal keys mean the same
// displays at the same resolutions in the same arrangement.
std::string configurationKey(const DisplayConfiguration& configuration);

// shortDigest of the uuids in order joined with "|": shared by every arrangement of one set.
std::string displaySetKey(const DisplayConfiguration& configuration);

// shortDigest of the configuration key.
std::string configurationDigest(const DisplayConfiguration& configuration);

} // namespace kelvane
