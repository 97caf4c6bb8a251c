/*
 * Runs small Lua scripts that call the text functions and compares their results as text, so
 * values and argument handling are checked as a script sees them. The cases count characters, read
 * colours, break text into lines by pixel width and build a style table. Arguments of a wrong
 * number or type give nil, except in color6_to_ccc3, which raises an error. The line-breaking
 * cases depend on the advance of one font's letter H, which is measured first.
 */
#include "ui/text/text_functions.h"

#include "engine/text/font_atlas_cache.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using support::runLua;

// Lines as "[a][b]", or "nil".
std::string linesOf(const std::string& arguments) {
    // The arguments are pasted in as Lua source, so a caller writes its own quotes. A table
    // without lines comes back as "", which keeps it apart from "nil" and from "[]", one empty
    // line.
    return runLua("local lines = getTextNewlineInfoByPixel(" + arguments +
                  ")\n"
                  "if lines == nil then return 'nil' end\n"
                  "local text = '' for _, line in ipairs(lines) do text = text .. '[' .. line .. ']' end\n"
                  "return text");
}

TEST(TextFunctions, CharactersCountAsOneOrThreeBytes) {
    struct Case {
        const char* text;
        const char* count;
    };
    // The doubled backslashes leave the escapes to Lua, which turns \195\169 into one character of
    // two bytes.
    for (const Case& c :
         {Case{"'ab'", "2"}, Case{"'中文'", "2"}, Case{"'\\195\\169'", "1"}, Case{"'a中b'", "3"}}) {
        EXPECT_EQ(runLua(std::string("return getCharacterNums(") + c.text + ")"), c.count) << c.text;
    }
    EXPECT_EQ(runLua("return getCharacterNums('')"), "0");
    EXPECT_EQ(runLua("return getCharacterNums()"), "nil");
    EXPECT_EQ(runLua("return getCharacterNums('a', 'b')"), "nil");
}

TEST(TextFunctions, HexColoursReadSixDigitsAfterTheFirstCharacter) {
    const auto colour = [](const std::string& text) {
        return runLua("local c = color6_to_ccc3('" + text + "') return c.r .. ',' .. c.g .. ',' .. c.b");
    };
    // Two digits make one channel: FF is 255, 80 is 128, 00 is 0.
    EXPECT_EQ(colour("#FF8000"), "255,128,0");
    EXPECT_EQ(colour("#ff80a0"), "255,128,160");
    EXPECT_EQ(colour("#zz0000"), "0,0,0");
    // Digits past the end count 0.
    EXPECT_EQ(colour("#F"), "240,0,0");
    // Even the first character, which is otherwise skipped, may be missing.
    EXPECT_EQ(colour(""), "0,0,0");
    // runLua hands a raised error back as text; rfind with position 0 tests for the prefix alone.
    for (const char* wrong : {"color6_to_ccc3(5)", "color6_to_ccc3('#FFFFFF', 1)", "color6_to_ccc3()"}) {
        EXPECT_EQ(runLua(wrong).rfind("error: ", 0), 0U) << wrong;
        EXPECT_NE(runLua(wrong).find("color6_to_ccc3"), std::string::npos) << wrong;
    }
}

TEST(TextFunctions, LinesBreakAtTheWidthWithAPixelAfterEachLetter) {
    eng::FontAtlas* atlas = eng::FontAtlasCache::getInstance()->getFontAtlas("Font/MicrosoftYaHei.ttf", 20);
    ASSERT_NE(atlas, nullptr);
    // The widths below are built from h in whole pixels, so the cast must lose nothing; the last
    // of these checks makes sure that the advance has no fraction.
    const int h = static_cast<int>(*atlas->getAdvance(U'H'));
    ASSERT_GT(h, 2);
    ASSERT_EQ(static_cast<float>(h), *atlas->getAdvance(U'H'));
    // Three letters take 3h + 2 before the third's spacing pixel: a width of 3h + 2 holds them, one less
    // does not.
    EXPECT_EQ(linesOf("0, " + std::to_string(3 * h + 2) + ", 'HHHHHH', 'x', 20"), "[HHH][HHH]");
    // A later line starts with its first letter, without its spacing pixel.
    EXPECT_EQ(linesOf("0, " + std::to_string(3 * h + 1) + ", 'HHHHHH', 'x', 20"), "[HH][HHH][H]");
    // Only the first line starts at the start x.
    EXPECT_EQ(linesOf(std::to_string(h) + ", " + std::to_string(3 * h + 2) + ", 'HHHHHH', 'x', 20"),
              "[HH][HHH][H]");
    // Spaces never break, however far they run.
    EXPECT_EQ(linesOf("0, " + std::to_string(h) + ", 'H' .. string.rep(' ', 50), 'x', 20"),
              "[H" + std::string(50, ' ') + "]");
    // An empty text still makes one line.
    EXPECT_EQ(linesOf("0, 100, '', 'x', 20"), "[]");
    EXPECT_EQ(linesOf("0, 100, '中文', 'x', 20"), "[中文]");
}

TEST(TextFunctions, ALetterThatFitsNoLineEndsTheWalk) {
    testing::internal::CaptureStderr();
    // Not even the first letter fits into one pixel: the line so far is closed empty, and the
    // whole rest follows as one line without further breaking.
    EXPECT_EQ(linesOf("0, 1, 'abc', 'x', 20"), "[][abc]");
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("getTextNewlineInfoByPixel error!!!! w is too small!"),
        std::string::npos);
}

TEST(TextFunctions, BadArgumentsOfTheLineBreakingGiveNothing) {
    EXPECT_EQ(linesOf("0, 100, 'ab', 'x'"), "nil");
    EXPECT_EQ(linesOf("0, 100, 'ab', 'x', 20, 1"), "nil");
    EXPECT_EQ(linesOf("0, 100, 'ab', 'x', 'big'"), "nil");
    EXPECT_EQ(linesOf("0, 100, 'ab', 'x', nil"), "nil");
    EXPECT_EQ(linesOf("{}, 100, 'ab', 'x', 20"), "nil");
    // A fifth argument of 0 has the right type, so the result is a table, but one without lines.
    EXPECT_EQ(linesOf("0, 100, 'ab', 'x', 0"), "");
}

TEST(TextFunctions, AStyleTakesTenToTwelveArgumentsOfTheirTypes) {
    const std::string ten =
        "'f', 20, {r = 1, g = 2, b = 3}, true, false, 1, 2, true, 2.5, {r = 4, g = 5, b = 6}";
    // With ten arguments the last two fields, leading and offsetY, are 0: the expected text ends
    // in 2.5 for lineWidth, 4 for lineColor.r, then 0 and 0.
    EXPECT_EQ(runLua("local s = qzTextStyle(" + ten +
                     ")\n"
                     "return s.fontName .. s.fontSize .. s.labelColor.b .. tostring(s.IsUnderLine) .. "
                     "tostring(s.IsBold) .. s.hAlignment .. s.vAlignment .. tostring(s.IsItalic) .. "
                     "s.lineWidth .. s.lineColor.r .. s.leading .. s.offsetY"),
              "f203truefalse12true2.5400");
    EXPECT_EQ(runLua("local s = qzTextStyle(" + ten + ", 3, -4) return s.leading .. s.offsetY"), "3-4");
    // Nine arguments are one too few, and the thirteen below are one too many.
    EXPECT_EQ(runLua("return qzTextStyle('f', 20, {r = 1, g = 2, b = 3}, true, false, 1, 2, true, 2.5)"),
              "nil");
    EXPECT_EQ(runLua("return qzTextStyle(" + ten + ", 3, 4, 5)"), "nil");
    EXPECT_EQ(
        runLua("return qzTextStyle('f', 20, 'red', true, false, 1, 2, true, 2.5, {r = 4, g = 5, b = 6})"),
        "nil");
    EXPECT_EQ(runLua("return qzTextStyle('f', 20, {r = 1, g = 2, b = 3}, 1, false, 1, 2, true, 2.5, {})"),
              "nil");
}

} // namespace
