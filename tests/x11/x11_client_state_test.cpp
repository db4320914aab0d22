// What the root's properties say of the desktops: how many, their names, and whether each
// output has its own, from replies shaped as the server sends them.
#include "x11_client_state.hpp"
#include "x11_properties.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace kelvane::x11 {
namespace {

using ::testing::ElementsAre;

// A format-8 reply of `type` holding `value`, with `more` bytes the server left unsent.
std::vector<std::uint8_t> textReply(xcb_atom_t type, std::string_view value, std::uint32_t more) {
    // The value follows the fixed reply header directly, as xcb lays out a reply in memory, so one
    // buffer holds both: "one" takes the header's size plus three bytes.
    std::vector<std::uint8_t> bytes(sizeof(xcb_get_property_reply_t) + value.size());
    xcb_get_property_reply_t reply{};
    reply.format = 8;
    reply.type = type;
    reply.value_len = static_cast<std::uint32_t>(value.size());
    reply.bytes_after = more;
    std::memcpy(bytes.data(), &reply, sizeof reply);
    std::memcpy(bytes.data() + sizeof reply, value.data(), value.size());
    return bytes;
}

const xcb_get_property_reply_t* asReply(const std::vector<std::uint8_t>& bytes) {
    // Only borrows the bytes. A temporary passed in lives until the end of the full expression,
    // which covers the textList call made in it.
    return reinterpret_cast<const xcb_get_property_reply_t*>(bytes.data());
}

TEST(TextList, SplitsAtEachNulAndLeavesOutATextTheServerCut) {
    constexpr xcb_atom_t utf8 = 300;
    using namespace std::string_view_literals;
    // The sv suffix keeps the NULs inside the literal. Two NULs in a row give an empty text, while
    // the final one ends "four" without adding a fifth.
    EXPECT_THAT(textList(asReply(textReply(utf8, "one\0two\0\0four\0"sv, 0)), utf8, 10),
                ElementsAre("one", "two", "", "four"));
    EXPECT_THAT(textList(asReply(textReply(utf8, "one\0two"sv, 0)), utf8, 10),
                ElementsAre("one", "two"))
        << "the last text needs no NUL";
    // Eight bytes are still unsent, so "tw" may be only the start of a text and is dropped.
    EXPECT_THAT(textList(asReply(textReply(utf8, "one\0tw"sv, 8)), utf8, 10), ElementsAre("one"));
    // Three texts against a limit of two: the third is left out.
    EXPECT_THAT(textList(asReply(textReply(utf8, "a\0b\0c\0"sv, 0)), utf8, 2),
                ElementsAre("a", "b"));
    // The byte FF never occurs in UTF-8, so U+FFFD, encoded as EF BF BD, takes its place.
    EXPECT_THAT(textList(asReply(textReply(utf8, "ok\0a\xFF"sv, 0)), utf8, 10),
                ElementsAre("ok", "a\xEF\xBF\xBD"))
        << "made valid UTF-8";
    EXPECT_TRUE(textList(asReply(textReply(utf8 + 1, "one"sv, 0)), utf8, 10).empty());
    EXPECT_TRUE(textList(nullptr, utf8, 10).empty());
}

TEST(DesktopSetOf, PerOutputWhereTwoDesktopsHaveDifferentCorners) {
    struct Case {
        const char* name;
        std::optional<std::uint32_t> count;
        std::vector<std::uint32_t> viewports;
        std::optional<bool> perOutput; // absent: no set at all
    };
    // Viewports are x, y pairs, one per desktop. With two desktops, 0, 0, 1280, 0 puts them at (0,
    // 0) and (1280, 0), which differ; with a count of one only the first pair is compared.
    const Case cases[] = {
        {"no desktop count", std::nullopt, {0, 0, 1280, 0}, std::nullopt},
        {"shared desktops", 3, {0, 0, 0, 0, 0, 0}, false},
        {"no viewports", 3, {}, false},
        {"fewer viewports than desktops", 3, {0, 0}, false},
        {"one per output", 2, {0, 0, 1280, 0}, true},
        {"one per output, stacked vertically", 3, {0, 0, 0, 0, 0, 800}, true},
        {"corners past the count do not count", 1, {0, 0, 1280, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RootState root;
        root.desktopCount = c.count;
        root.viewports = c.viewports;
        root.desktopNames = {"1", "2"};
        const std::optional<DesktopSet> set = desktopSetOf(root);
        // Fatal on a mismatch, so inside the branch below both optionals of the case are known to
        // hold a value.
        ASSERT_EQ(set.has_value(), c.perOutput.has_value());
        if (set) {
            EXPECT_EQ(set->count, *c.count);
            EXPECT_THAT(set->names, ElementsAre("1", "2"));
            EXPECT_EQ(set->perOutput, *c.perOutput);
        }
    }
}

} // namespace
} // namespace kelvane::x11
