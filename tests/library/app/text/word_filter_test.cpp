/*
 * Loads word lists from byte strings into a WordFilter and checks what filter() masks. A list
 * starts with the header "deal", followed by one word per line. Each load() replaces the words of
 * the one before, even when it returns false.
 */
#include "app/text/word_filter.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    const char* filtered;
};

TEST(WordFilter, LoadsTheWordsAfterTheHeader) {
    WordFilter filter;
    EXPECT_TRUE(filter.load("deal\r\nbad\r\nworse\r\n"));
    // Eight asterisks stand for the 3 + 5 letters; the space between the words is gone from the
    // result.
    EXPECT_EQ(filter.filter("bad worse"), "********");

    // With a bare \n, the two-byte break after "deal" also swallows the b, so the stored word is
    // "ad" and only those two letters are masked.
    EXPECT_TRUE(filter.load("deal\nbad\nworse\n"));
    EXPECT_EQ(filter.filter("bad"), "b**") << "the line break is taken as two bytes";

    EXPECT_TRUE(filter.load("deal\r\nbad\r\nworse"));
    EXPECT_EQ(filter.filter("worse"), "worse") << "a last line needs its break";
    EXPECT_EQ(filter.filter("bad"), "***");

    // \r\n, \n\r and a lone \r at the very end all finish a line here.
    EXPECT_TRUE(filter.load("deal\r\n\r\n\r\nbad\n\rworse\r"));
    EXPECT_EQ(filter.filter("badworse"), "********") << "empty lines are skipped";
}

TEST(WordFilter, RefusesAnotherHeaderAndSurvivesDamagedFiles) {
    WordFilter filter;
    const std::pair<const char*, std::size_t> files[] = {{"", 0},       {"d", 1},      {"deal", 4},
                                                         {"deal\n", 5}, {"deal\r", 5}, {"\n", 1}};
    for (const auto& [bytes, size] : files) {
        // A good list is loaded first in each round, so that "bad" passing unmasked shows that the
        // old words were dropped and not merely that none were added.
        ASSERT_TRUE(filter.load("deal\r\nbad\r\n"));
        EXPECT_TRUE(filter.load(std::string_view(bytes, size))) << bytes;
        EXPECT_EQ(filter.filter("bad"), "bad") << bytes;
    }
    // The header must match exactly, including case, with no space after it and no line before it.
    // load() then returns false, and the earlier words are gone as well.
    for (const char* bytes :
         {"Deal\r\nbad\r\n", "deal \r\nbad\r\n", "words\r\nbad\r\n", "x\n", "\ndeal\r\nbad\r\n"}) {
        ASSERT_TRUE(filter.load("deal\r\nbad\r\n"));
        EXPECT_FALSE(filter.load(bytes)) << bytes;
        EXPECT_EQ(filter.filter("bad"), "bad") << bytes;
    }
}

TEST(WordFilter, HidesListedWordsOnceMarksAreRemoved) {
    WordFilter filter;
    ASSERT_TRUE(filter.load("deal\r\nbad\r\nab\r\nabc\r\n\xE5\x9D\x8F\xE4\xBA\xBA\r\n\xF0\x9F\x92\xA9x\r\n"));
    // Once a word matches, spaces and punctuation vanish from the whole text, so "so bAD!" becomes
    // "so***", while a text without a match keeps them. Of two words with the same start the
    // shorter wins: "abcd" becomes "**cd". The literal after "\xFF" is split because a hex escape
    // would otherwise take "bad" as further digits.
    const Case cases[] = {
        {"so bAD!", "so***"},
        {"so good!", "so good!"},
        {"so BAD!", "so BAD!"},
        {"b.a-d", "***"},
        {"abcd", "**cd"},
        {"bad bad", "******"},
        {"", ""},
        // Each UTF-16 unit becomes one asterisk.
        {"\xE5\x9D\x8F\xE4\xBA\xBA!", "**"},
        {"\xF0\x9F\x92\xA9X \xF0\x9F\x98\x80", "***\xF0\x9F\x98\x80"},
        {"\xF0\x9F\x98\x80 ok", "\xF0\x9F\x98\x80 ok"},
        // Invalid bytes match nothing and pass through.
        {"\xFF"
         "bad\xC3",
         "\xFF***\xC3"},
        {"\xE5\x9D", "\xE5\x9D"},
    };
    for (const auto& [text, filtered] : cases) {
        EXPECT_EQ(filter.filter(text), filtered) << text;
    }
}

// A byte that is not valid UTF-8 is compared by its own value, so \xC3 in the list does not match
// \xC4 in the text.
TEST(WordFilter, InvalidBytesInAWordMatchTheSameBytes) {
    WordFilter filter;
    ASSERT_TRUE(filter.load("deal\r\n\xC3x\r\n"));
    EXPECT_EQ(filter.filter("a\xC3x"), "a**");
    EXPECT_EQ(filter.filter("a\xC4x"), "a\xC4x");
}

} // namespace
