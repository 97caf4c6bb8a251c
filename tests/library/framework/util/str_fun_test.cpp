#include "framework/util/str_fun.h"

#include "tests/support/failure.h"

#include <gtest/gtest.h>

#include <climits>

namespace cdf {
namespace {

using support::failureOf;
using Texts = CStrFun::Texts;

TEST(StrFun, StrictParsesTakeTheWholeRangeAndNothingElse) {
    EXPECT_EQ(CStrFun::str_to_int32("2147483647"), INT_MAX);
    EXPECT_EQ(CStrFun::str_to_int32("-2147483648"), INT_MIN);
    EXPECT_EQ(CStrFun::str_to_int32("+"), 0);
    EXPECT_EQ(CStrFun::str_to_int32(nullptr), -1);
    EXPECT_EQ(CStrFun::str_to_int64("-9223372036854775808"), LLONG_MIN);

    const auto failure32 = [](const char* text) { return failureOf([=] { CStrFun::str_to_int32(text); }); };
    EXPECT_EQ(failure32(""), "10005 str_to_int32:input is empty");
    EXPECT_EQ(failure32("2147483648"), "10005 str_to_int32:string 2147483648 is out of flow");
    EXPECT_EQ(failure32(" 1"), "10005 str_to_int32:string  1 can't to integer");
    const auto failure64 = [](const char* text) { return failureOf([=] { CStrFun::str_to_int64(text); }); };
    EXPECT_EQ(failure64(nullptr), "10005 strtoint64:Input is null");
    EXPECT_EQ(failure64(""), "10005 strtoint64:input is empty");
    EXPECT_EQ(failure64("12x"), "10005 strtoint64:string x can't is not int64");
    EXPECT_EQ(failure64("92233720368547758081"), "10005 strtoint64:string 81 is out flow");
}

TEST(StrFun, TheTolerantParseKnowsBasesAndSaturates) {
    const struct {
        const char* text;
        long long value;
        bool inRange;
    } cases[] = {{" 0x1F", 31, true},
                 {"-017", -15, true},
                 {"12z", 12, true},
                 {"09", 0, true},
                 {"", 0, true},
                 {"99999999999999999999", LLONG_MAX, false},
                 {"-99999999999999999999", LLONG_MIN, false}};
    for (const auto& [text, expected, inRange] : cases) {
        long long value = 5;
        EXPECT_EQ(CStrFun::str_to_int64(text, value), inRange) << text;
        EXPECT_EQ(value, expected) << text;
    }
    EXPECT_TRUE(CStrFun::is_num("") && CStrFun::is_num("-") && CStrFun::is_num("+12"));
    EXPECT_FALSE(CStrFun::is_num("1.5") || CStrFun::is_num("--1"));
}

TEST(StrFun, TrimsFiltersAndEncodes) {
    char inPlace[] = "  ab c  ";
    const std::pair<std::string, const char*> cases[] = {
        {CStrFun::trim(inPlace), "ab c"},
        {CStrFun::trim(" \ta "), "\ta"},
        {CStrFun::trim_ex("\r\nline\r\n", "\n\r"), "line"},
        {CStrFun::trim_ex("xxx", "x"), ""},
        {CStrFun::trim_left_ex("xxabxx", "x"), "abxx"},
        {CStrFun::trim_rigth_ex("xxabxx", "x"), "xxab"},
        {CStrFun::filter_str("abcabc", "b"), "acac"},
        {CStrFun::to_upper("az{\xE4"), "AZ{\xE4"},
        {CStrFun::to_lower("AZ[@"), "az[@"},
        {CStrFun::encode_url("aZ9 -\xE4[`"), "aZ9+%2D%E4%5B%60"},
        {CStrFun::encode_xml_text("<a b='&\"'>"), "&lt;a b=&apos;&amp;&quot;&apos;&gt;"},
        {CStrFun::rand_str(-1), ""},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
    const std::string random = CStrFun::rand_str(2000);
    EXPECT_EQ(random.size(), 2000U);
    EXPECT_EQ(random.find_first_not_of(CStrFun::_rand), std::string::npos);
}

TEST(StrFun, SplitsWithoutEmptyPieces) {
    Texts pieces;
    CStrFun::split(pieces, ",a,,b,", ',');
    EXPECT_EQ(pieces, (Texts{"a", "b"}));
    CStrFun::split_ex(pieces, "a;b,c", ",;");
    EXPECT_EQ(pieces, (Texts{"a", "b", "c"}));
    EXPECT_TRUE(CStrFun::split_str(pieces, "a--b----c-d", "--"));
    EXPECT_FALSE(CStrFun::split_str(pieces, "x", ""));
    CStrFun::split(pieces, nullptr, ',');
    EXPECT_EQ(pieces, (Texts{"a", "b", "c-d"}));
}

TEST(StrFun, SearchesLists) {
    EXPECT_TRUE(CStrFun::in_str("a", {}) && CStrFun::in_str("a", {"b", "a"}));
    EXPECT_FALSE(CStrFun::in_str("ab", {"a"}) || CStrFun::in_str(nullptr, {}));
    EXPECT_TRUE(CStrFun::find_in_str_or("abc", {}) && CStrFun::find_in_str_or("abc", {"x", "bc"}));
    EXPECT_FALSE(CStrFun::find_in_str_or("abc", {""}));
    EXPECT_TRUE(CStrFun::find_in_str_and("abc", {"", "a", "c"}));
    EXPECT_FALSE(CStrFun::find_in_str_and("abc", {"a", "x"}));
}

TEST(StrFun, CaseBlindSearchesStopAtTheEndOfTheText) {
    EXPECT_STREQ(CStrFun::strcasestr("say HELLO[", "hello{"), "HELLO[");
    EXPECT_STREQ(CStrFun::strcasestr("ab", ""), "ab");
    EXPECT_EQ(CStrFun::strcasestr("", ""), nullptr);
    EXPECT_STREQ(CStrFun::wstrcasestr(L"\u4E0DA\u4E2Da", L"\u4E2DA"), L"\u4E2Da");
    // The terminator and a space are equal once bit 0x20 is set.
    EXPECT_EQ(CStrFun::strcasestr("ab\0c", "b c"), nullptr);
    EXPECT_EQ(CStrFun::wstrcasestr(L"ab\0c", L"b c"), nullptr);
}

TEST(StrFun, HashesBytesAsUnsigned) {
    EXPECT_EQ(CStrFun::str_hash(nullptr), 0U);
    EXPECT_EQ(CStrFun::str_hash("hello \xE4\xB8\xAD"), 2427852315U);
    EXPECT_EQ(CStrFun::str_hash(std::string(400, 'q').c_str()), 10004417437U);
}

} // namespace
} // namespace cdf
