/*
 * Checks how ill-formed UTF-8 is repaired, by running one table of byte strings through two
 * routes. The first calls sanitizedUTF8 directly; the second puts the bytes into a window's bundle
 * identifier, encodes the layout and decodes it again. Both must give the same text, so a
 * difference between the cleaning function and the layout writer shows up as a failing case.
 */
#include "kelvane/layout_json.hpp"
#include "kelvane/utf8.hpp"

#include "printers.hpp"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

const std::string bad(replacementCharacter);

// How many replacements are due depends on where a sequence stops being possible. E2 82 is a
// proper start of three bytes, so it is replaced as one. In ED A0 80 the A0 may not follow ED, so
// ED stands alone, and the two continuation bytes left over are replaced one by one, three in all.
const UTF8Case cases[] = {
    {"ascii", "Terminal", "Terminal"},
    {"empty", "", ""},
    {"multibyte", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
     "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
    {"loneContinuation", "a\x80z", "a" + bad + "z"},
    {"neverInUTF8", "a\xFFz", "a" + bad + "z"},
    {"leadPastU10FFFF", "\xF5\x80", bad + bad},
    {"overlong", "\xC0\xAF", bad + bad},
    {"overlongThreeBytes", "\xE0\x80\xAF", bad + bad + bad},
    {"surrogate", "\xED\xA0\x80", bad + bad + bad},
    {"beyondUnicode", "\xF4\x90\x80\x80", bad + bad + bad + bad},
    // A sequence cut short is one maximal ill-formed subpart: one replacement, not one per byte.
    {"cutEuroSign", "\xE2\x82", bad},
    {"cutAtEnd", "ok\xE2\x82", "ok" + bad},
    {"cutBeforeASCII", "a\xE2\x82z", "a" + bad + "z"},
    {"cutFourBytesAtEnd", "a\xF0\x9F\x98", "a" + bad},
    {"cutTwice", "\xE2\x82\xE2\x82", bad + bad},
    {"cutBeforeACharacter", "\xE2\x82\xC3\xA9", bad + "\xC3\xA9"},
    {"latin1Bytes", "na\xEFve", "na" + bad + "ve"},
};

class UTF8Cleaning : public ::testing::TestWithParam<UTF8Case> {};

TEST_P(UTF8Cleaning, KeepsValidTextAndReplacesEachIllFormedSubpart) {
    EXPECT_EQ(sanitizedUTF8(GetParam().bytes), GetParam().expected);
}

// The layout writer cleans its strings by the same rule, without a copy of its own.
TEST_P(UTF8Cleaning, TheLayoutWriterCleansTheSameWay) {
    Layout layout;
    layout.configurationKey = "K";
    layout.windows.push_back(SavedWindow(GetParam().bytes, 1, std::nullopt, "", Rect(0, 0, 1, 1)));
    const auto document = encodeLayout(layout);
    ASSERT_TRUE(document);
    const auto back = decodeLayout(*document);
    ASSERT_TRUE(back) << *document;
    // Using at() makes a lost window fail the test with an exception where [] would read past the
    // end.
    EXPECT_EQ(back->windows.at(0).bundleID, GetParam().expected);
}

// The case names become test names, so they have to be unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, UTF8Cleaning, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvane
