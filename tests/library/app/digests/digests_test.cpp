/*
 * Checks the MD5, URL encoding and AES text helpers, first as C++ functions and then through their
 * Lua bindings. The AES function builds on the encoding: its cipher text is URL-encoded, so the
 * tests pass it through Decode to count the real bytes. The expected values are partly fixed
 * digests and blocks and partly round trips. The Lua tests add argument checking and the extra
 * return values.
 */
#include "app/digests/digests.h"

#include "app/digests/aes_text.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

namespace {

using support::runLua;
using testing::HasSubstr;

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Digests, TextsAreInUpperCaseAndFilesInLowerCase) {
    EXPECT_EQ(QZMD5("abc", 3), "900150983CD24FB0D6963F7D28E17F72");
    // The length argument limits the input: three characters of "abcdef" hash like "abc".
    EXPECT_EQ(QZMD5("abcdef", 3), "900150983CD24FB0D6963F7D28E17F72");

    support::TemporaryFolder folder;
    EXPECT_EQ(QZFileMD5(folder.write("abc", "abc")), "900150983cd24fb0d6963f7d28e17f72");
    // An empty file still has a digest, whereas a path that cannot be read as a file gives an
    // empty text.
    EXPECT_EQ(QZFileMD5(folder.write("empty")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(QZFileMD5(""), "");
    EXPECT_EQ(QZFileMD5(folder.path() + "missing"), "");
    EXPECT_EQ(QZFileMD5(folder.path()), "") << "a folder";
}

TEST(Digests, AFileLongerThanOnePieceHashesAsAWhole) {
    support::TemporaryFolder folder;
    std::string bytes;
    for (int index = 0; index < 100'000; ++index) {
        // The pattern repeats every 251 bytes, a prime, so it does not line up with power-of-two
        // read sizes. A piece lost, repeated or swapped would change the digest.
        bytes += static_cast<char>(index * 7 % 251);
    }
    const std::string upper = QZMD5(bytes.data(), static_cast<int>(bytes.size()));
    std::string lower = QZFileMD5(folder.write("long", bytes));
    // The two functions differ in letter case, so one side is converted before comparing.
    std::ranges::transform(lower, lower.begin(), [](char digit) { return std::toupper(digit); });
    EXPECT_EQ(lower, upper);
}

TEST(UrlEncoding, OnlyLettersDigitsAndFourMarksStandAsTheyAre) {
    // The trailing space belongs to the set: it needs no percent code because Encode writes it as
    // '+'.
    const std::string_view plain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-* ";
    for (int value = 0; value < 256; ++value) {
        EXPECT_EQ(NeedEncode(value), plain.find(static_cast<char>(value)) == std::string_view::npos) << value;
    }
    // Values outside 0 to 255 need encoding; 256 + 'a' must not be cut down to the byte 'a'.
    EXPECT_TRUE(NeedEncode(-1));
    EXPECT_TRUE(NeedEncode(256 + 'a'));
}

TEST(UrlEncoding, EncodesAndDecodes) {
    EXPECT_EQ(Encode(bytesOf("a b*~")), "a+b*%7E");
    EXPECT_EQ(Encode({0xE4, 0x00, '%'}), "%E4%00%25");

    // Decode undoes just what Encode produces. "%41" and "%20" stay as they are, because Encode
    // never writes a letter or a space that way. Lower-case hex digits are accepted, while cut-off
    // or non-hex sequences are kept literally.
    const std::pair<const char*, std::string_view> cases[] = {
        {"%7E+%41", std::string_view("~ %41")},
        {"100%", "100%"},
        {"%e4%2f", "\xE4/"},
        {"%4", "%4"},
        {"%g0", "%g0"},
        {"%00x", std::string_view("\0x", 2)},
        {"%20", "%20"},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(Decode(text), bytesOf(bytes)) << text;
    }
    const Bytes all = [] {
        Bytes every;
        for (int value = 0; value < 256; ++value) {
            every.push_back(static_cast<unsigned char>(value));
        }
        return every;
    }();
    // Holds for '%' and '+' as well, since Encode turns both into percent codes and leaves no
    // ambiguity.
    EXPECT_EQ(Decode(Encode(all)), all);
}

TEST(QZAesEncrypt, MatchesTheStandardsBlockAndComesBack) {
    // The first block of the standard's CBC example, whose vector is not zero, ciphered alone.
    const std::string key = "\x2B\x7E\x15\x16\x28\xAE\xD2\xA6\xAB\xF7\x15\x88\x09\xCF\x4F\x3C";
    const std::string block = "\x6B\xC1\xBE\xE2\x2E\x40\x9F\x96\xE9\x3D\x7E\x11\x73\x93\x17\x2A";
    // The last argument selects encrypting (true) or decrypting (false). Bytes that are plain
    // characters stay readable in the result: 0x7A and 0x36 show as "z6". A text of exactly one
    // block yields one block, with no padding block added.
    const std::string cipher = QZAesEncrypt(block, key, true);
    EXPECT_EQ(cipher, "%3A%D7%7B%B4%0Dz6%60%A8%9E%CA%F3%24f%EF%97");
    EXPECT_EQ(QZAesEncrypt(cipher, key, false), block);
    // The key has 16 bytes, so the four appended characters must have no effect.
    EXPECT_EQ(QZAesEncrypt(block, key + "more", true), cipher) << "a longer key is cut";

    const std::string five = QZAesEncrypt("hello", "secret", true);
    EXPECT_LE(Decode(five).size(), 16U);
    // The text comes back without the filling that brought it up to a block, and a key shorter
    // than 16 bytes is accepted.
    EXPECT_EQ(QZAesEncrypt(five, "secret", false), "hello");
    EXPECT_NE(QZAesEncrypt(five, "secreT", false), "hello");
    EXPECT_EQ(QZAesEncrypt("", "secret", true), "");
    EXPECT_EQ(QZAesEncrypt("", "secret", false), "");
    EXPECT_EQ(QZAesEncrypt(QZAesEncrypt("no key", "", true), "", false), "no key");
}

TEST(QZAesEncrypt, ALongTextIsCipheredWhole) {
    std::string text;
    for (int index = 0; index < 5000; ++index) {
        text += static_cast<char>('a' + index % 26);
    }
    const std::string cipher = QZAesEncrypt(text, "key", true);
    // 5000 / 16 is 312.5, so the text fills 313 blocks, and 313 * 16 = 5008.
    EXPECT_EQ(Decode(cipher).size(), 5008U) << "whole blocks";
    EXPECT_EQ(QZAesEncrypt(cipher, "key", false), text);
}

TEST(DigestBindings, CheckTheirArgumentsAndGiveTheirInputsBack) {
    EXPECT_EQ(runLua("return QZMD5('abcdef', 3)"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(runLua("return QZMD5('abc', 0)"), "D41D8CD98F00B204E9800998ECF8427E");
    // In turn: a length beyond the text, a negative one, a table as text, a non-numeric length and
    // a missing one. The binding checks the length because the C++ function receives just a
    // pointer and a count.
    for (const char* call :
         {"QZMD5('abc', 4)", "QZMD5('abc', -1)", "QZMD5({}, 1)", "QZMD5('abc', 'x')", "QZMD5('abc')"}) {
        EXPECT_THAT(runLua(std::string("return ") + call), HasSubstr("error in function 'QZMD5'.")) << call;
    }

    // The binding returns the result followed by the text and the key it was given. Inside the
    // concatenation the second call contributes its first value alone, so the parts are "hello",
    // "hello" and "secret".
    EXPECT_EQ(runLua("local c, t, k = QZAesEncrypt('hello', 'secret') "
                     "return QZAesEncrypt(c, k, false) .. t .. k"),
              "hellohellosecret");
    // Leaving out the third argument means encrypting. The comparison looks at the first result of
    // each call.
    EXPECT_EQ(runLua("return QZAesEncrypt('hello', 'secret') == QZAesEncrypt('hello', 'secret', true)"),
              "true");
    // The types are checked strictly: a number is refused as text although Lua could convert it,
    // and 1 is refused as the flag.
    for (const char* call : {"QZAesEncrypt(1, 'k')", "QZAesEncrypt('t', {})", "QZAesEncrypt('t', 'k', 1)",
                             "QZAesEncrypt('t')"}) {
        EXPECT_THAT(runLua(std::string("return ") + call), HasSubstr("error in function 'QZAesEncrypt'."))
            << call;
    }

    EXPECT_EQ(runLua("local digest, path = QZFileMD5('') return digest .. '|' .. path"), "|");
    for (const char* call : {"QZFileMD5({})", "QZFileMD5()"}) {
        EXPECT_THAT(runLua(std::string("return ") + call), HasSubstr("error in function 'QZFileMD5'."))
            << call;
    }
}

} // namespace
