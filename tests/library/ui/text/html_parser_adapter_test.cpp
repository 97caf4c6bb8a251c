/*
 * These tests check how markup is split into text runs, row breaks and pictures, and which markup
 * is refused. Most of them are tables of markup and expected elements: expectAll passes each
 * markup to parsed, which runs the adapter and turns its elements into a short string through
 * shown. Markup that can't be parsed must come back unchanged as a single text run, which the
 * tables write as "fail". The last tests cover the nesting bound, what one parse leaves to the
 * next, and empty input.
 */
#include "ui/text/html_parser_adapter.h"

#include "ui/text/markup/markup_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The elements as "T(1=20,16=a) B P(13=p.png)": runs, breaks and pictures with their attributes.
std::string shown(const std::vector<HtmlElement>& elements) {
    std::string text;
    for (const HtmlElement& element : elements) {
        if (!text.empty()) {
            text += ' ';
        }
        if (element.type == HtmlElement::RowBreak) {
            text += 'B';
            if (!element.attributes.empty()) {
                // No expected string contains this mark, so a break that carries any attribute
                // fails its case.
                text += "(?)";
            }
            continue;
        }
        text += element.type == HtmlElement::Text ? "T(" : "P(";
        bool first = true;
        // The expected strings list the attributes by rising index, whatever their order in the
        // markup: SIZE before COLOR or after it, 1 comes before 2.
        for (const auto& [index, value] : element.attributes) {
            text += (first ? "" : ",") + std::to_string(index) + "=" + value;
            first = false;
        }
        text += ')';
    }
    return text;
}

// The elements of the markup, or "fail" when it did not parse and came back whole as one run.
std::string parsed(const std::string& markup) {
    std::vector<HtmlElement> elements;
    const int result = HtmlParserAdapter::parseHtml(markup.c_str(), elements);
    if (result == 1) {
        return shown(elements);
    }
    // A refused parse must leave exactly one text run whose only attribute is the source text.
    // Anything else is returned with "0 with" in front, which matches no expected string and shows
    // in the failure what came back.
    if (elements.size() == 1 && elements[0].type == HtmlElement::Text && elements[0].attributes.size() == 1 &&
        elements[0].attributes.at(HtmlElement::kText) == markup) {
        return "fail";
    }
    return "0 with " + shown(elements);
}

struct Case {
    const char* markup;
    const char* elements;
};

void expectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        // The markup is printed with a mismatch to tell which row failed, and the rows after it
        // still run.
        EXPECT_EQ(parsed(c.markup), c.elements) << c.markup;
    }
}

// In the nested case, b keeps the outer size 20 but takes its own colour, and c has the outer
// colour again once the inner FONT has closed.
TEST(HtmlParserAdapter, FontsPassTheirAttributesDownAndNestedOnesOverrideThem) {
    expectAll({
        {"hello", "T(16=hello)"},
        {" \t\r\n<FONT COLOR=\"#ff0000\">red</FONT>", "T(2=#ff0000,16=red)"},
        {"<FONT SIZE=\"20\" COLOR=\"#111111\">a<FONT COLOR=\"#222222\" BLOD=\"true\">b</FONT>c</FONT>",
         "T(1=20,2=#111111,16=a) T(1=20,2=#222222,4=true,16=b) T(1=20,2=#111111,16=c)"},
        // A FONT's VALUE is not shown, and of repeated attributes the last wins.
        {"<FONT VALUE=\"x\" SIZE=\"1\" SIZE='2'>a</FONT>", "T(1=2,16=a)"},
        {"<font size = \"3\" >a</font >", "T(1=3,16=a)"},
        {"<FONT DATA=\"x\n<y>\" BG=\"b.png\">a</FONT>", "T(12=x\n<y>,16=a,17=b.png)"},
        {"<FONT></FONT>", ""},
        {"a > b & c &amp;lt; \"d\"", "T(16=a > b & c &amp;lt; \"d\")"},
    });
}

// The picture inside a coloured FONT has no index 2, so the colour reaches the text but not the
// picture. A picture's VALUE is kept under 16, the index that holds the text of a run.
TEST(HtmlParserAdapter, PicturesTakeOnlyTheirOwnAttributesAndHideTheirText) {
    expectAll({
        {"<FONT COLOR=\"#1\">a<IMG SRC=\"p.png\" WIDTH=\"10\" HEIGHT=\"20\" DATA=\"d\"/></FONT>",
         "T(2=#1,16=a) P(12=d,13=p.png,14=10,15=20)"},
        {"<IMG SRC=\"p\" VALUE=\"v\">hidden</IMG>", "P(13=p,16=v)"},
        {"<IMG/>", "P()"},
        // Only text directly inside a picture is hidden.
        {"<IMG><FONT SIZE=\"4\">shown</FONT></IMG>", "P() T(1=4,16=shown)"},
    });
}

// A line feed always leaves a run after it, even an empty one: "a\n" ends in an empty run. A BR
// tag adds only the break, so "<br />" gives a single element. The runs on both sides of a line
// feed carry the same font attributes.
TEST(HtmlParserAdapter, BreaksAndLineFeedsEndRows) {
    expectAll({
        {"a<BR/>b", "T(16=a) B T(16=b)"},
        {"<br />", "B"},
        {"<BR>inside</BR>", "B T(16=inside)"},
        {"<FONT SIZE=\"5\">a\nb</FONT>", "T(1=5,16=a) B T(1=5,16=b)"},
        {"a\n", "T(16=a) B T(16=)"},
        {"a\n\nb", "T(16=a) B T(16=) B T(16=b)"},
        // Space between tags stays text.
        {"<BR/> <BR/>", "B T(16= ) B"},
    });
}

// A comment adds no element but still ends the run, so the a and b around it stay separate. The
// SIZE in the xml instruction doesn't reach the text after it.
TEST(HtmlParserAdapter, CommentsDeclarationsAndProcessingAddNothing) {
    expectAll({
        {"<FONT SIZE=\"2\">a<!-- x - y -- >b</FONT>", "T(1=2,16=a) T(1=2,16=b)"},
        {"<?xml SIZE=\"1\"?><!DOCTYPE html \"x\" 'y' z>a<!---->", "T(16=a)"},
    });
}

// Several of these fail only after some text has been read, as "<FONT>a" does at its missing end
// tag. The elements gathered up to then must not show in the result.
TEST(HtmlParserAdapter, BadMarkupComesBackWholeAsOneRun) {
    expectAll({
        {"<FONT>a", "fail"},
        {"<FONT>a</IMG>", "fail"},
        {"a<BR>b", "fail"},
        {"a<br>b<br/>", "fail"},
        {"<B>a</B>", "fail"},
        {"<FONT SIZE=5>a</FONT>", "fail"},
        {"<FONT FACE=\"x\">a</FONT>", "fail"},
        {"<FONT SIZE>a</FONT>", "fail"},
        {"<FONT SIZE=\"1\"COLOR=\"2\">a</FONT>", "fail"},
        {"</FONT>", "fail"},
        {"a < b", "fail"},
        {"a<", "fail"},
        {"<FONT SIZE=\"1", "fail"},
        {"<IMG SRC=\"a\"/", "fail"},
        {"<IMG SRC=\"a\" / >", "fail"},
        {"<FONT>a</FONT", "fail"},
        {"<!-- a -- b -->", "fail"},
        {"<!-- a", "fail"},
        {"<!- a>", "fail"},
        {"<!doctype html>", "fail"},
        {"<!DOCTYPE xhtml>", "fail"},
        {"<!DOCTYPEhtml>", "fail"},
        {"<FONT><!DOCTYPE html></FONT>", "fail"},
        {"<FONT><?xml?></FONT>", "fail"},
        {"<?xml SIZE=\"1\">", "fail"},
        {"<?XML?>", "fail"},
        {"<?xml-x?>", "fail"},
    });
}

// With a depth of 2 and "a" inside, this gives "<FONT><FONT>a</FONT></FONT>".
std::string nested(int depth, const std::string& inside) {
    std::string markup;
    for (int level = 0; level < depth; ++level) {
        markup += "<FONT>";
    }
    markup += inside;
    for (int level = 0; level < depth; ++level) {
        markup += "</FONT>";
    }
    return markup;
}

// Text adds no level of its own, so it may sit inside as many FONTs as the bound allows. A BR is
// an element and takes a level, so one FONT fewer fits around it.
TEST(HtmlParserAdapter, NestingDeeperThanTheBoundIsBadMarkup) {
    EXPECT_EQ(parsed(nested(HPARSE_MAX_DEPTH, "a")), "T(16=a)");
    EXPECT_EQ(parsed(nested(HPARSE_MAX_DEPTH + 1, "a")), "fail");
    // The innermost element counts, closed by its start tag or not.
    EXPECT_EQ(parsed(nested(HPARSE_MAX_DEPTH - 1, "<BR/>")), "B");
    EXPECT_EQ(parsed(nested(HPARSE_MAX_DEPTH, "<BR/>")), "fail");
    // Far deeper than any stack would take.
    EXPECT_EQ(parsed(nested(200'000, "a")), "fail");
}

TEST(HtmlParserAdapter, AFailedParseLeavesNothingToTheNext) {
    // This parse stops with a FONT and a BR still open and size 1 in force. Had any of that
    // lasted, the next runs would carry 1=1 or the next markup would be refused.
    EXPECT_EQ(parsed("<FONT SIZE=\"1\">a<BR>"), "fail");
    EXPECT_EQ(parsed("b<BR/>c"), "T(16=b) B T(16=c)");
}

TEST(HtmlParserAdapter, AnEmptyTextGivesNoElement) {
    std::vector<HtmlElement> elements;
    EXPECT_EQ(HtmlParserAdapter::parseHtml("", elements), 0);
    // Null is treated like an empty text: the result is 0 and nothing is added. Refused markup
    // adds a run, so a result of 0 doesn't by itself tell whether there is an element to show.
    EXPECT_EQ(HtmlParserAdapter::parseHtml(nullptr, elements), 0);
    EXPECT_TRUE(elements.empty());
    EXPECT_EQ(HtmlParserAdapter::parseHtml("a<BR/>", elements), 1);
    HtmlParserAdapter::deleteElements(elements);
    EXPECT_TRUE(elements.empty());
}

} // namespace
