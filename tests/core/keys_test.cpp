/*
 * Fixes the exact text of the digests, title hashes and display keys. A display is described by
 * its UUID and integral frame; the configuration key joins the descriptors in UUID order, its
 * digest hashes that key, and the set key hashes the UUIDs alone. Expected keys are spelled out as
 * text, so a change in format, order or rounding fails here.
 */
#include "kelvane/keys.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace kelvane {
namespace {

TEST(ShortDigest, IsTheFirstEightBytesOfSHA256InLowercaseHex) {
    EXPECT_EQ(shortDigest("abc"), "ba7816bf8f01cfea");
    EXPECT_EQ(shortDigest(""), "e3b0c44298fc1c14");
    // UTF-8 bytes as they are: "é" precomposed and decomposed are different texts.
    EXPECT_NE(shortDigest("\xc3\xa9"), shortDigest("e\xcc\x81"));
    // The explicit length 3 keeps the zero byte and the b; built from the literal alone, the view
    // would end after the a. Eight bytes at two hex digits each give 16 characters.
    EXPECT_EQ(shortDigest(std::string_view("a\0b", 3)).size(), 16u);
    EXPECT_NE(shortDigest(std::string_view("a\0b", 3)), shortDigest("a"));
}

TEST(HashTitle, IsEmptyOnlyForAnEmptyTitle) {
    EXPECT_EQ(hashTitle(""), "");
    EXPECT_EQ(hashTitle("abc"), "ba7816bf8f01cfea");
    // A blank is hashed like other text rather than trimmed to an empty title.
    EXPECT_EQ(hashTitle(" "), shortDigest(" "));
}

TEST(DisplayDescriptor, WritesSizeThenOriginOfTheIntegralFrame) {
    struct Case {
        Rect frame;
        const char* descriptor;
    };
    // For y from -1080.5 to -0.5 the rounded edges are -1081 and 0, hence the height 1081. The
    // plus sign is a separator, so a negative origin reads +-1081.
    const Case cases[] = {
        {Rect(0, 0, 1512, 982), "U@1512x982+0+0"},
        {Rect(0.5, 0, 100, 100), "U@101x100+0+0"},
        {Rect(-1920, 0, 1920, 1080), "U@1920x1080+-1920+0"},
        {Rect(1512, -1080.5, 1920, 1080), "U@1920x1081+1512+-1081"},
        {Rect(100, 100, -100, -50), "U@100x50+0+50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(displayDescriptor(DisplayInfo{"U", c.frame}), c.descriptor);
    }
}

TEST(DisplayDescriptor, DoesNotCrashOnFramesNoDisplayHas) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Converting NaN, infinity or a value outside the target's range to an integer is undefined in
    // C++, so a non-empty result is asked for here, not a particular text.
    for (const Rect& frame : {Rect(nan, 0, 10, 10), Rect(0, 0, inf, 10), Rect(-1e300, 0, 1, 1)}) {
        EXPECT_FALSE(displayDescriptor(DisplayInfo{"U", frame}).empty());
    }
}

const DisplayInfo displayA{"AAAAAAAA-1111-2222-3333-444444444444", Rect(0, 0, 1512, 982)};
const DisplayInfo displayB{"BBBBBBBB-1111-2222-3333-444444444444", Rect(1512, 0, 1920, 1080)};

TEST(ConfigurationKey, JoinsDescriptorsInUUIDOrder) {
    const std::string expected = "AAAAAAAA-1111-2222-3333-444444444444@1512x982+0+0|"
                                 "BBBBBBBB-1111-2222-3333-444444444444@1920x1080+1512+0";
    EXPECT_EQ(configurationKey(DisplayConfiguration({displayB, displayA})), expected);
    EXPECT_EQ(configurationKey(DisplayConfiguration({displayA, displayB})), expected);
    EXPECT_EQ(configurationDigest(DisplayConfiguration({displayB, displayA})),
              shortDigest(expected));
    EXPECT_EQ(displaySetKey(DisplayConfiguration({displayB, displayA})),
              shortDigest("AAAAAAAA-1111-2222-3333-444444444444|"
                          "BBBBBBBB-1111-2222-3333-444444444444"));
}

TEST(ConfigurationKey, OfNoDisplaysIsEmptyAndItsSetKeyIsTheDigestOfNothing) {
    EXPECT_EQ(configurationKey(DisplayConfiguration()), "");
    EXPECT_EQ(displaySetKey(DisplayConfiguration()), "e3b0c44298fc1c14");
    EXPECT_EQ(configurationDigest(DisplayConfiguration()), "e3b0c44298fc1c14");
}

TEST(ConfigurationKey, ChangesWithArrangementAndResolutionButTheSetKeyDoesNot) {
    const DisplayConfiguration original({displayA, displayB});
    DisplayInfo moved = displayB;
    moved.frame.origin = {-1920, 0};
    DisplayInfo resized = displayB;
    resized.frame.size = {2560, 1440};
    for (const DisplayInfo& changed : {moved, resized}) {
        const DisplayConfiguration other({displayA, changed});
        EXPECT_NE(configurationKey(other), configurationKey(original));
        EXPECT_NE(configurationDigest(other), configurationDigest(original));
        // The set key leaves frames out, so moving or resizing B does not affect it, while
        // dropping B below does.
        EXPECT_EQ(displaySetKey(other), displaySetKey(original));
    }
    EXPECT_NE(displaySetKey(DisplayConfiguration({displayA})), displaySetKey(original));
}

} // namespace
} // namespace kelvane
