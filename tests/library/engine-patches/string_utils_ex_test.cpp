/*
 * Checks that urlEncode() turns spaces and high bytes into a percent sign and two upper-case hex
 * digits, and leaves the rest alone, even a percent sign.
 */
#include "engine-patches/string_utils_ex.h"

#include <gtest/gtest.h>

namespace {

TEST(StringUtilsEx, UrlEncodeEscapesOnlyTheSpaceAndHighBytes) {
    EXPECT_EQ(StringUtilsEx::urlEncode("a b&c=d%e+f/\x7f"), "a%20b&c=d%e+f/\x7f");
    EXPECT_EQ(StringUtilsEx::urlEncode("\xc3\xa9\xff"), "%C3%A9%FF");
    // The length is given because a string built from the literal alone would end at the zero byte
    // and be empty.
    EXPECT_EQ(StringUtilsEx::urlEncode(std::string("\0", 1)), std::string("\0", 1));
    EXPECT_EQ(StringUtilsEx::urlEncode(""), "");
}

} // namespace
