/*
 * Converts text between UTF-8 and UTF-16 in both directions and checks refusals and buffer limits.
 * The string functions report bad text by throwing CLangException, while the static functions that
 * fill a caller's buffer return the units written, with the closing zero counted, or a negative
 * code.
 */
#include "framework/util/transcoder.h"

#include "tests/support/bytes.h"
#include "tests/support/failure.h"

#include <gtest/gtest.h>

namespace cdf {
namespace {

using namespace support;

TEST(Transcoder, ConvertsBothWays) {
    const std::pair<const char*, std::wstring> cases[] = {
        {"", {}},
        {"61 c3 a9 e4 b8 ad", {0x61, 0xE9, 0x4E2D}},
        {"7f c2 80 df bf e0 a0 80 ef bf bf", {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF}},
        {"f0 9f 98 80 f4 8f bf bf", {0xD83D, 0xDE00, 0xDBFF, 0xDFFF}},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(utf82utf16(bytes(utf8)), utf16);
        EXPECT_EQ(hex(utf162utf8(utf16)), utf8);
    }
    // One wide character above 0xFFFF gives the same four bytes as its surrogate pair above.
    EXPECT_EQ(hex(utf162utf8({0x1F600})), "f0 9f 98 80");
    EXPECT_EQ(utf82utf16(bytes("c1 a1 00 ff")), L"a");
}

TEST(Transcoder, RefusesInvalidText) {
    for (const char* utf8 : {"80", "c3", "c3 28", "ed a0 80", "f4 90 80 80", "f8 88 80 80 80"}) {
        EXPECT_EQ(failureOf<CLangException>([&] { utf82utf16(bytes(utf8)); }),
                  "10009 cdf::CTranscoder::utf8s2utf16s");
    }
    const std::wstring invalid[] = {{0xD800}, {0xDC00}, {0xD83D, 0x61}, {0xDE00, 0xD83D}, {0x110000}};
    for (const std::wstring& utf16 : invalid) {
        EXPECT_EQ(failureOf<CLangException>([&] { utf162utf8(utf16); }),
                  "10009 cf::CTranscoder::utf16s2utf8s");
    }
}

TEST(Transcoder, StaysWithinTheRoomItIsGiven) {
    wchar_t wide[4] = {1, 1, 1, 1};
    // The a fits, but the surrogate pair needs two more places and is not begun, so wide[1] keeps
    // its 1.
    EXPECT_EQ(CTranscoder::utf8s2utf16s("a\xF0\x9F\x98\x80", wide, 2), -1);
    EXPECT_EQ(wide[1], 1);
    EXPECT_EQ(CTranscoder::utf8s2utf16s("abc", wide, 3), -1);
    // Three characters and the closing zero need 4 places, one more than the call above has.
    EXPECT_EQ(CTranscoder::utf8s2utf16s("abc", wide, 4), 4);

    char narrow[4];
    EXPECT_EQ(CTranscoder::utf16s2utf8s(L"\u4E2D", narrow, 3), -1);
    EXPECT_EQ(CTranscoder::utf16s2utf8s(L"\u4E2D", narrow, 4), 4);
    EXPECT_EQ(CTranscoder::utf16s2utf8s(nullptr, narrow, 4), -3);
}

} // namespace
} // namespace cdf
