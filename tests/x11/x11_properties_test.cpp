/*
 * Checks that Latin-1 turns into UTF-8, with ASCII left as it is.
 */
#include "x11_properties.hpp"

#include <gtest/gtest.h>

namespace kelvane::x11 {
namespace {

TEST(Latin1ToUTF8, EncodesTheUpperHalfAsTwoBytes) {
    EXPECT_EQ(latin1ToUTF8("na\xEFve \xFF"), "na\xC3\xAFve \xC3\xBF");
    EXPECT_EQ(latin1ToUTF8("plain"), "plain");
}

} // namespace
} // namespace kelvane::x11
