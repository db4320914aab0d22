#include "display_uuid.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kelvane::x11 {
namespace {

std::vector<std::uint8_t> edid(std::array<std::uint8_t, 8> identity) {
    std::vector<std::uint8_t> block(128, 0);
    const std::uint8_t header[] = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00};
    std::copy(std::begin(header), std::end(header), block.begin());
    std::copy(identity.begin(), identity.end(), block.begin() + 8);
    return block;
}

TEST(EDIDIdentity, ReadsVendorProductAndSerialOfABaseBlock) {
    // "DEL", product 0xA0B1, serial 0x12345678: the packed letters are big-endian, the numbers
    // little-endian.
    const auto identity = edidIdentity(edid({0x10, 0xAC, 0xB1, 0xA0, 0x78, 0x56, 0x34, 0x12}));
    ASSERT_TRUE(identity);
    EXPECT_EQ(*identity, (EDIDIdentity{"DEL", 0xA0B1, 0x12345678}));
}

TEST(EDIDIdentity, RejectsWhatIsNotAnEDIDThatNamesAMonitor) {
    auto badHeader = edid({0x10, 0xAC, 1, 0, 1, 0, 0, 0});
    badHeader[0] = 0x01;
    auto shortBlock = edid({0x10, 0xAC, 1, 0, 1, 0, 0, 0});
    shortBlock.resize(127);
    EXPECT_FALSE(edidIdentity(badHeader));
    EXPECT_FALSE(edidIdentity(shortBlock));
    EXPECT_FALSE(edidIdentity(edid({0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_FALSE(edidIdentity({}));
}

TEST(DisplayUUID, IsACanonicalVersion5UUIDThatDependsOnlyOnTheName) {
    const std::string uuid = monitorNameUUID("HDMI-1");
    EXPECT_THAT(uuid, ::testing::MatchesRegex(
                          "[0-9A-F]{8}-[0-9A-F]{4}-5[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}"));
    EXPECT_EQ(uuid, monitorNameUUID("HDMI-1"));
    EXPECT_NE(uuid, monitorNameUUID("HDMI-2"));
    // A monitor named like an EDID identity text is still another display.
    const EDIDIdentity dell{"DEL", 0xA0B1, 0x12345678};
    EXPECT_NE(edidDisplayUUID(dell), monitorNameUUID("edid:DEL:A0B1:12345678"));
    EXPECT_EQ(edidDisplayUUID(dell), edidDisplayUUID(dell));
    EXPECT_NE(edidDisplayUUID(dell), edidDisplayUUID(dell, "DP-1"));
    EXPECT_NE(edidDisplayUUID(dell, "DP-1"), edidDisplayUUID(dell, "DP-2"));
}

TEST(DisplayUUID, FollowsTheVersion5AlgorithmOfRFC4122) {
    // Expected values computed with another implementation (Python's uuid.uuid5) in the same
    // namespace; they must never change, or every saved layout loses its displays.
    EXPECT_EQ(monitorNameUUID("HDMI-1"), "C4A55D9E-2C99-559D-9C28-5B4AF820EFB4");
    EXPECT_EQ(edidDisplayUUID({"DEL", 0xA0B1, 0x12345678}), "D3EFCA58-4BBB-5886-8E91-B96F86249160");
}

} // namespace
} // namespace kelvane::x11
