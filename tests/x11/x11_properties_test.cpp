#include "x11_properties.hpp"

#include <gtest/gtest.h>

namespace kelvane::x11 {
namespace {

struct TextCase {
    const char* name;
    std::string bytes;
    std::string expected;
};

class SanitizedUTF8 : public ::testing::TestWithParam<TextCase> {};

TEST_P(SanitizedUTF8, KeepsValidTextAndReplacesEachBadByte) {
    EXPECT_EQ(sanitizedUTF8(GetParam().bytes), GetParam().expected);
}

const std::string bad = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Cases, SanitizedUTF8,
    ::testing::Values(TextCase{"ascii", "Terminal", "Terminal"},
                      TextCase{"multibyte", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                               "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
                      TextCase{"loneContinuation", "a\x80z", "a" + bad + "z"},
                      TextCase{"overlong", "\xC0\xAF", bad + bad},
                      TextCase{"overlongThreeBytes", "\xE0\x80\xAF", bad + bad + bad},
                      TextCase{"surrogate", "\xED\xA0\x80", bad + bad + bad},
                      TextCase{"beyondUnicode", "\xF4\x90\x80\x80", bad + bad + bad + bad},
                      TextCase{"cutAtEnd", "ok\xE2\x82", "ok" + bad + bad},
                      TextCase{"latin1Bytes", "na\xEFve", "na" + bad + "ve"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Latin1ToUTF8, EncodesTheUpperHalfAsTwoBytes) {
    EXPECT_EQ(latin1ToUTF8("na\xEFve \xFF"), "na\xC3\xAFve \xC3\xBF");
    EXPECT_EQ(latin1ToUTF8("plain"), "plain");
}

} // namespace
} // namespace kelvane::x11
