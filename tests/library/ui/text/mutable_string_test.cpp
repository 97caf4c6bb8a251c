/*
 * Checks a text buffer that counts, limits, masks, splits and steps through UTF-8 text, with fixed
 * cases, then random edits, then Lua scripts. Its count works on bytes, not on real characters: an
 * ASCII byte counts one, and any other byte counts one together with the two bytes after it.
 * Edits, pieces and prefixes must still end between whole characters, and many cases sit where
 * these two rules pull apart.
 */
#include "ui/text/mutable_string.h"

#include "engine/render/gl_program.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using support::runLua;

// Whole sequences of a lead and its continuation bytes, nothing else.
bool isWholeUtf8(const std::string& text) {
    for (std::size_t position = 0; position < text.size();) {
        const auto lead = static_cast<unsigned char>(text[position]);
        std::size_t length = 0;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            // 0xC0 and 0xC1 are left out, as they could only begin an overlong form of a one-byte
            // character.
            length = 2;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4;
        } else {
            // Reached by a continuation byte where a lead should be, by 0xC0 and 0xC1, and by 0xF5
            // and above.
            return false;
        }
        // Must come before the loop, which would otherwise read past the end when the last
        // sequence is cut short.
        if (position + length > text.size()) {
            return false;
        }
        for (std::size_t next = position + 1; next < position + length; ++next) {
            if ((static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) {
                return false;
            }
        }
        position += length;
    }
    return true;
}

std::vector<std::string> piecesOf(const MutableString& text) {
    std::vector<std::string> pieces;
    for (const eng::RefPtr<eng::Ref>& piece : *text.splitWord()) {
        // The array holds plain Ref pointers, so this cast is right only while splitWord puts
        // nothing but eng::String in it.
        pieces.push_back(static_cast<const eng::String&>(*piece).getValue());
    }
    return pieces;
}

eng::RefPtr<MutableString> buffer(const std::string& text, int maxWords = INT_MAX) {
    auto made = eng::makeRef<MutableString>(text);
    // The limit is set after the text, so a test can start with more than the limit allows, as
    // with "abc" and 2 below.
    made->setMaxWords(maxWords);
    return made;
}

TEST(MutableString, CountsOneOrThreeBytesACharacter) {
    struct Case {
        const char* text;
        int words;
    };
    // "é" and the a after it are three bytes and count one. The emoji has four bytes, so its last
    // byte starts a second group: two. A group cut short by the end still counts, so "a·" is two.
    for (const Case& c : {Case{"", 0}, Case{"ab\xE4\xB8\xAD", 3},
                          Case{"\xC3\xA9"
                               "a",
                               1},
                          Case{"\xF0\x9F\x98\x80", 2}, Case{"a\xC2\xB7", 2}}) {
        EXPECT_EQ(MutableString::wordsOfString(c.text), c.words) << c.text;
        EXPECT_EQ(buffer(c.text)->words(), c.words) << c.text;
    }
}

TEST(MutableString, InsertStopsAtTheLimitAndOnlyBetweenWholeCharacters) {
    struct Case {
        const char* before;
        int maxWords;
        const char* inserted;
        const char* after;
    };
    // The room is the limit less the present count. "ab" with limit 3 has room for one and takes
    // only the c of "cde". "abc" with limit 2 is already over: it takes nothing, but is not
    // shortened either.
    for (const Case& c : {
             Case{"ab", 3, "cde", "abc"},
             Case{"abc", 3, "d", "abc"},
             Case{"", 2, "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", "\xE4\xB8\xAD\xE6\x96\x87"},
             // An emoji counts two: with room for one it does not fit, and is not cut.
             Case{"a", 2, "\xF0\x9F\x98\x80", "a"},
             // Its second count takes three bytes from its last: that one and two letters.
             Case{"a", 3,
                  "\xF0\x9F\x98\x80"
                  "bcd",
                  "a\xF0\x9F\x98\x80"
                  "bc"},
             // The count takes "é" and the letter after it as one character of three bytes.
             Case{"", 1,
                  "\xC3\xA9"
                  "ab",
                  "\xC3\xA9"
                  "a"},
             Case{"", 1, "x\xC3\xA9", "x"},
             Case{"", 0, "a", ""},
             Case{"abc", 2, "d", "abc"},
         }) {
        auto text = buffer(c.before, c.maxWords);
        text->insert(c.inserted);
        EXPECT_EQ(text->getText(), c.after) << c.before << " + " << c.inserted;
    }
    // The limit applies to a replacement, which starts from nothing.
    auto text = buffer("xyz", 2);
    text->replace("hello");
    EXPECT_EQ(text->getText(), "he");
    // Lowering the limit does not cut the text already there; it only binds later edits.
    text->setMaxWords(1);
    EXPECT_EQ(text->getText(), "he");
}

TEST(MutableString, BackspaceRemovesTheLastWholeCharacter) {
    struct Case {
        const char* before;
        const char* after;
    };
    // Backspace goes by the real length of two, three or four bytes, not by the groups of the
    // count. Where the end is a broken sequence only one byte goes, so "a" with 0xE4 0xB8 keeps
    // its 0xE4.
    for (const Case& c : {Case{"a\xC2\xB7", "a"}, Case{"a\xC3\xA9", "a"}, Case{"a\xE4\xB8\xAD", "a"},
                          Case{"a\xF0\x9F\x98\x80", "a"}, Case{"x", ""},
                          // Bytes that end no whole character go one at a time.
                          Case{"a\xE4\xB8", "a\xE4"}, Case{"\x80\x80", "\x80"}}) {
        auto text = buffer(c.before);
        EXPECT_TRUE(text->backspace()) << c.before;
        EXPECT_EQ(text->getText(), c.after) << c.before;
    }
    auto empty = buffer("");
    EXPECT_FALSE(empty->backspace());
    EXPECT_EQ(empty->getText(), "");
}

TEST(MutableString, MasksEveryByte) {
    auto text = buffer("ab\xE4\xB8\xAD");
    EXPECT_STREQ(text->convertToPassword("*"), "*****");
    // The mask may be longer than one byte and is repeated whole: five bytes of text give ten of
    // mask.
    EXPECT_STREQ(text->convertToPassword("#!"), "#!#!#!#!#!");
    text->replace("");
    EXPECT_STREQ(text->convertToPassword("*"), "");
}

TEST(MutableString, SplitsIntoWholeCharactersAsTheyAreCounted) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // "é" takes the a with it, as in the count. Before 中 it stands alone, since a group of three
    // bytes would cut into that character. The emoji stays one piece although it counts two.
    for (const Case& c : {Case{"", {}},
                          Case{"a\xE4\xB8\xAD"
                               "b",
                               {"a", "\xE4\xB8\xAD", "b"}},
                          Case{"\xC3\xA9"
                               "ab",
                               {"\xC3\xA9"
                                "a",
                                "b"}},
                          Case{"\xC3\xA9\xE4\xB8\xAD", {"\xC3\xA9", "\xE4\xB8\xAD"}},
                          Case{"\xF0\x9F\x98\x80"
                               "a",
                               {"\xF0\x9F\x98\x80", "a"}}}) {
        EXPECT_EQ(piecesOf(*buffer(c.text)), c.pieces) << c.text;
    }
}

TEST(MutableString, StepsThroughPrefixesByOneByte) {
    auto text = buffer("ab");
    EXPECT_EQ(text->getNextWord(), "a");
    EXPECT_EQ(text->getIter(), 1);
    EXPECT_EQ(text->getNextWord(), "ab");
    EXPECT_EQ(text->getIter(), 2);
    EXPECT_EQ(text->getNextWord(), "");
    // At the end the result is empty and the cursor stays where it is.
    EXPECT_EQ(text->getIter(), 2);
    EXPECT_EQ(text->getPreviousWord(), "a");
    EXPECT_EQ(text->getIter(), 1);
    EXPECT_EQ(text->getPreviousWord(), "");
    // Going back stops at 1; the cursor does not return to 0.
    EXPECT_EQ(text->getIter(), 1);

    // Prefixes end between whole characters, and cursors outside the text read nothing outside it.
    auto wide = buffer("a\xE4\xB8\xAD"
                       "b");
    struct Case {
        int iter;
        const char* next;
        const char* previous;
    };
    // a is byte 0, 中 bytes 1 to 3 and b byte 4. From 1 the next prefix takes in all of 中, and from
    // 4 the previous one drops it whole. Cursor 2 lies inside 中, and both ways give the full text.
    // Beyond the end, forwards gives nothing and backwards everything; a negative cursor gives
    // nothing either way.
    for (const Case& c : {Case{0, "a", ""}, Case{1, "a\xE4\xB8\xAD", ""},
                          Case{2,
                               "a\xE4\xB8\xAD"
                               "b",
                               "a\xE4\xB8\xAD"
                               "b"},
                          Case{4,
                               "a\xE4\xB8\xAD"
                               "b",
                               "a"},
                          Case{5, "", "a\xE4\xB8\xAD"}, Case{-7, "", ""},
                          Case{1000, "",
                               "a\xE4\xB8\xAD"
                               "b"},
                          Case{INT_MAX, "",
                               "a\xE4\xB8\xAD"
                               "b"}}) {
        wide->setIter(c.iter);
        EXPECT_EQ(wide->getNextWord(), c.next) << c.iter;
        // The read before may have moved the cursor, so it is set again.
        wide->setIter(c.iter);
        EXPECT_EQ(wide->getPreviousWord(), c.previous) << c.iter;
    }
}

// Random edits, of random bytes and of real characters of one to four bytes: the text never grows past
// the limit from empty, a backspace takes one whole character, and valid input leaves valid text->
TEST(MutableString, RandomEditsOfValidTextLeaveValidText) {
    // The fixed seed lets a failing run be repeated with the same standard library; another
    // library may draw other numbers from it.
    std::mt19937 random(20260917);
    const auto character = [&random] {
        // The range is drawn first, so short and long characters both turn up often. The gap
        // between 0xD7FF and 0xE000 leaves out the surrogates, which have no valid UTF-8 form.
        static constexpr char32_t kFirst[] = {0x20, 0x80, 0x800, 0xE000, 0x10000};
        static constexpr char32_t kLast[] = {0x7E, 0x7FF, 0xD7FF, 0xFFFD, 0x10FFFF};
        const std::size_t range = std::uniform_int_distribution<std::size_t>(0, 4)(random);
        const char32_t code = std::uniform_int_distribution<char32_t>(kFirst[range], kLast[range])(random);
        std::string bytes;
        if (code < 0x80) {
            bytes += static_cast<char>(code);
        } else if (code < 0x800) {
            // For U+00E9 the upper bits give 0xC3 and the lower six 0xA9.
            bytes += {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        } else if (code < 0x10000) {
            // U+4E2D becomes 0xE4 0xB8 0xAD: four bits, then six, then six.
            bytes += {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                      static_cast<char>(0x80 | (code & 0x3F))};
        } else {
            bytes +=
                {static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
                 static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
        }
        return bytes;
    };
    for (int run = 0; run < 200; ++run) {
        // Runs 0, 4, 8 and so on feed random bytes. The UTF-8 checks are skipped there, but the
        // checks on prefixes and limits still hold.
        const bool valid = run % 4 != 0;
        const auto piece = [&] {
            std::string text;
            const int length = std::uniform_int_distribution<int>(0, 6)(random);
            for (int index = 0; index < length; ++index) {
                text += valid ? character()
                              : std::string(
                                    1, static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random)));
            }
            return text;
        };
        auto text = buffer("", std::uniform_int_distribution<int>(0, 12)(random));
        for (int step = 0; step < 60; ++step) {
            const std::string before = text->getText();
            switch (std::uniform_int_distribution<int>(0, 5)(random)) {
            case 0: {
                const std::string inserted = piece();
                // This is negative when the limit was lowered below the present count or to -1;
                // the check below then allows nothing to be added.
                const long long room = static_cast<long long>(text->getMaxWords()) - text->words();
                text->insert(inserted);
                // Relies on insert never shortening the text, since substr throws if it starts
                // past the end.
                const std::string added = text->getText().substr(before.size());
                ASSERT_EQ(text->getText().substr(0, before.size()), before);
                ASSERT_EQ(inserted.substr(0, added.size()), added);
                // The added part is counted alone because counts do not add up: "é" and "a" are
                // one each, yet "éa" is one as well.
                ASSERT_LE(MutableString::wordsOfString(added), std::max(room, 0LL));
                break;
            }
            case 1:
                text->replace(piece());
                // A replacement starts from nothing, so here the whole text has to fit the limit.
                // A limit of -1 acts like 0.
                ASSERT_LE(text->words(), std::max(text->getMaxWords(), 0));
                break;
            case 2:
                ASSERT_EQ(text->backspace(), !before.empty());
                ASSERT_EQ(before.substr(0, text->getText().size()), text->getText());
                if (valid) {
                    ASSERT_LE(before.size() - text->getText().size(), 4U);
                    ASSERT_TRUE(isWholeUtf8(before.substr(text->getText().size())));
                }
                break;
            case 3:
                // Can fall below the present count, which gives the later inserts a text that is
                // already too long.
                text->setMaxWords(std::uniform_int_distribution<int>(-1, 12)(random));
                break;
            case 4: {
                std::string joined;
                for (const std::string& split : piecesOf(*text)) {
                    ASSERT_FALSE(split.empty());
                    ASSERT_TRUE(!valid || isWholeUtf8(split));
                    joined += split;
                }
                // Together with the check for empty pieces, this shows that splitting loses,
                // repeats and reorders no byte, even in broken text.
                ASSERT_EQ(joined, text->getText());
                break;
            }
            default: {
                // The cursor may start up to two bytes outside the text on either side, or inside
                // a character.
                text->setIter(
                    std::uniform_int_distribution<int>(-2, static_cast<int>(before.size()) + 2)(random));
                const std::string prefix = step % 2 ? text->getNextWord() : text->getPreviousWord();
                ASSERT_EQ(before.substr(0, prefix.size()), prefix);
                ASSERT_TRUE(!valid || isWholeUtf8(prefix));
                break;
            }
            }
            if (valid) {
                ASSERT_TRUE(isWholeUtf8(text->getText())) << "run " << run << " step " << step;
            }
        }
    }
}

class MutableStringLua : public support::WithGLPrograms<testing::Test> {
protected:
};

// The first script has room for two, so "abc中" remains and splits into four pieces; backspace then
// takes 中, which leaves three to count and mask. In the second result, "xyz" is followed by
// 2147483647, which is INT_MAX as the limit, then 3 pieces and an empty previous prefix.
TEST_F(MutableStringLua, ScriptsEditSplitAndMeasure) {
    // Lua writes bytes in decimal, so \228\184\173 is 0xE4 0xB8 0xAD. The pieces are taken before
    // the backspace, while the text and its count are read after it.
    EXPECT_EQ(runLua(R"(
        local text = MutableString:create("ab")
        text:setMaxWords(4)
        text:insert("c\228\184\173def")
        local pieces = text:splitWord()
        text:setIter(0)
        local first = text:getNextSize(qzTextStyle("Sans", 20, {r = 0, g = 0, b = 0}, false, false, 0, 0, false,
                                                   0, {r = 0, g = 0, b = 0}))
        local removed = text:backspace()
        return table.concat({text:getCString(), text:words(), #pieces, pieces[4], text:convertToPassword("*"),
                             tostring(removed), tostring(first.width > 0 and first.height > 0)}, "|")
    )"),
              "abc|3|4|\xE4\xB8\xAD|***|true|true");
    // An object that init never saw is an empty buffer without a limit.
    EXPECT_EQ(runLua(R"(
        local text = MutableString:new()
        text:insert("xyz")
        return text:getCString() .. text:getMaxWords() .. #text:splitWord() .. text:getPreviousWord()
    )"),
              "xyz21474836473");
}

} // namespace
