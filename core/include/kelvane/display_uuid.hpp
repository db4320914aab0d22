// Display uuids: from the identity a monitor states in its EDID (vendor, product, serial), which
// follows the monitor from port to port, across reconnects and from one window system to another,
// or else from a name. All are name-based (SHA-1, version 5) UUIDs in Kelvane's own namespace.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvane {

struct EDIDIdentity {
    std::string vendor; // the three-letter manufacturer id
    std::uint16_t product = 0;
    std::uint32_t serial = 0;
    friend bool operator==(const EDIDIdentity&, const EDIDIdentity&) = default;
};

// The identity in an EDID base block; absent for anything that is not one, or one that names
// nothing (all zero).
std::optional<EDIDIdentity> edidIdentity(std::span<const std::uint8_t> edid);

// The canonical upper-case 8-4-4-4-12 text of the version-5 UUID of the name.
std::string nameBasedUUID(std::string_view name);

// The uuid of a monitor with that EDID identity, and of one known only by its monitor name.
// `disambiguation` is empty unless two active monitors state the same identity.
std::string edidDisplayUUID(const EDIDIdentity& identity, std::string_view disambiguation = {});
std::string monitorNameUUID(std::string_view monitorName);

} // namespace kelvane
