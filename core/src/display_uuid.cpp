/*
 * Derives a repeatable UUID for a display from its EDID or its monitor name. EDID bytes are parsed
 * into vendor, product and serial, which are printed into a text name; that name, or a prefixed
 * monitor name, is hashed with SHA-1 after a fixed namespace. The text formats matter as much as
 * the namespace: changing either changes the resulting UUIDs.
 */
#include "kelvane/display_uuid.hpp"

#if defined(__APPLE__)
#include <CommonCrypto/CommonDigest.h>
#else
#include <openssl/evp.h>
#endif

#include <algorithm>
#include <array>
#include <cstdio>

namespace kelvane {

namespace {

// Kelvane's namespace for display names; fixed forever, or every saved layout is orphaned.
constexpr std::array<std::uint8_t, 16> displayNamespace = {
    0x6f, 0x1e, 0x5c, 0x2a, 0x8b, 0x47, 0x4d, 0x0e, 0x9a, 0x63, 0x2c, 0x5b, 0x7e, 0x91, 0xd4, 0xf0};

constexpr std::array<std::uint8_t, 8> edidHeader = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00};

// Pads with zeros to at least this many digits, so 0x1A with 4 gives "001A"; longer values are not
// cut.
std::string hex(std::uint32_t value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

} // namespace

std::optional<EDIDIdentity> edidIdentity(std::span<const std::uint8_t> edid) {
    if (edid.size() < 128 || !std::equal(edidHeader.begin(), edidHeader.end(), edid.begin())) {
        return std::nullopt;
    }
    // The vendor is three five-bit letters, high byte first, with 1 for A: 0x0443 splits into 1,
    // 2, 3 and gives "ABC".
    const unsigned packed = (unsigned{edid[8]} << 8) | edid[9];
    EDIDIdentity identity;
    for (const int shift : {10, 5, 0}) {
        const unsigned letter = (packed >> shift) & 0x1f;
        identity.vendor += letter >= 1 && letter <= 26 ? static_cast<char>('A' + letter - 1) : '?';
    }
    // Product and serial are stored low byte first, unlike the vendor: bytes 0x34, 0x12 give
    // 0x1234.
    identity.product = static_cast<std::uint16_t>(edid[10] | (edid[11] << 8));
    identity.serial = static_cast<std::uint32_t>(edid[12]) | (std::uint32_t{edid[13]} << 8) |
                      (std::uint32_t{edid[14]} << 16) | (std::uint32_t{edid[15]} << 24);
    // With nothing filled in, unrelated displays would share one UUID, so this counts as no
    // identity.
    if (packed == 0 && identity.product == 0 && identity.serial == 0) {
        return std::nullopt;
    }
    return identity;
}

std::string nameBasedUUID(std::string_view name) {
    std::array<std::uint8_t, 64> digest{};
#if defined(__APPLE__)
    // CC_SHA1 takes a single buffer, so both parts are joined first; the two updates in the other
    // branch hash the same byte sequence.
    std::string bytes(reinterpret_cast<const char*>(displayNamespace.data()),
                      displayNamespace.size());
    bytes.append(name);
    CC_SHA1(bytes.data(), static_cast<CC_LONG>(bytes.size()), digest.data());
#else
    unsigned int size = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // The chain stops at the first failure, which the caller sees as an empty string.
    const bool ok =
        context != nullptr && EVP_DigestInit_ex(context, EVP_sha1(), nullptr) == 1 &&
        EVP_DigestUpdate(context, displayNamespace.data(), displayNamespace.size()) == 1 &&
        EVP_DigestUpdate(context, name.data(), name.size()) == 1 &&
        EVP_DigestFinal_ex(context, digest.data(), &size) == 1;
    EVP_MD_CTX_free(context);
    if (!ok || size < 16) {
        return {};
    }
#endif
    digest[6] = static_cast<std::uint8_t>((digest[6] & 0x0f) | 0x50); // version 5
    digest[8] = static_cast<std::uint8_t>((digest[8] & 0x3f) | 0x80); // RFC 4122 variant
    std::string text;
    // SHA-1 yields 20 bytes and only the first 16 are printed, grouped 8-4-4-4-12.
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += hex(digest[static_cast<std::size_t>(i)], 2);
    }
    return text;
}

std::string edidDisplayUUID(const EDIDIdentity& identity, std::string_view disambiguation) {
    std::string name =
        "edid:" + identity.vendor + ":" + hex(identity.product, 4) + ":" + hex(identity.serial, 8);
    // The suffix separates displays with equal EDID identities; without one the name ends at the
    // serial.
    if (!disambiguation.empty()) {
        name += "@";
        name += disambiguation;
    }
    return nameBasedUUID(name);
}

// The prefix keeps monitor names from colliding with the "edid:" names.
std::string monitorNameUUID(std::string_view monitorName) {
    return nameBasedUUID("monitor:" + std::string(monitorName));
}

} // namespace kelvane
