/*
 * Checks how rich text turns markup into rows of labels and pictures, and how those wrap, take
 * their styles, answer taps and draw. The fixture makes each text through a script, which keeps it
 * in the Lua global `rich`, and then reads the rows back from the C++ side as a short string or as
 * lists of labels. Layout is settled by a frame, so tests that tap on a piece run one first.
 * Tapped data reaches a Lua handler that appends to the global `heard`, which the tests compare in
 * order. Several tests destroy or rebuild the text while its pieces are in use, and there the
 * order of releasing references and draining the pool matters.
 */
#include "ui/text/qz_rich_text.h"

#include "engine/actions/action_manager.h"
#include "engine/files/file_utils.h"
#include "engine/render/gl_program.h"
#include "engine/script/lua_engine.h"
#include "engine/text/font_atlas_cache.h"
#include "engine/textures/texture_cache.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/touch_scene.h"
#include "ui/core/qz_image.h"
#include "ui/text/qz_label.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using support::runLua;

// An opaque white picture.
std::string plain(int width, int height) {
    std::string pixels;
    for (int index = 0; index < width * height; ++index) {
        // The length is given because the bytes are raw pixel data, one group of four for each
        // pixel.
        pixels += std::string("\xff\xff\xff\xff", 4);
    }
    return fixtures::png(width, height, 4, pixels);
}

// Rich texts made by scripts in the running scene, at (10, 10), in white 20-point text, with a data handler
// that writes down the data it hears into `heard`.
class RichText : public support::WithGLPrograms<support::TouchScene> {
protected:
    void SetUp() override {
        TouchScene::SetUp();
        // Resets before setting the path, so that nothing left from an earlier test decides where
        // dot.png is found.
        eng::FileUtils::getInstance()->reset();
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
        folder.write("dot.png", plain(10, 10));
        runLua("heard = '' function onData(map) heard = heard .. map.data .. ' ' end");
    }
    void TearDown() override {
        // Drops the script's reference while the scene and the engine are still up.
        runLua("rich = nil collectgarbage()");
        TouchScene::TearDown();
        // Every test writes its own dot.png into a new folder, so a texture kept under that name
        // must not reach the next test.
        eng::TextureCache::destroyInstance();
        eng::FileUtils::getInstance()->reset();
    }

    // The markup goes into a Lua long string, so quotes and line feeds need no escaping, but it
    // must not contain the closing bracket sequence itself. A width of 0 means no wrapping. Each
    // call adds a further text at the same place and points `rich` at it; earlier ones stay in the
    // scene, and the last child is the new one.
    QZRichText* make(const std::string& markup, float width) {
        runLua("rich = QZRichText:create(onData, [==[" + markup +
               "]==], {fontSize = 20, labelColor = {r = 255, g = 255, b = 255}}, {width = " +
               std::to_string(width) + R"(, height = 0})
            rich:setPosition(10, 10)
            eng.Director:getInstance():getRunningScene():addChild(rich))");
        auto* made = dynamic_cast<QZRichText*>(director->getRunningScene()->getChildren().back().get());
        EXPECT_NE(made, nullptr);
        return made;
    }
    // A frame, which places what the rows have marked.
    void frame() { director->mainLoop(std::chrono::milliseconds(16)); }

    static std::vector<QZHBox*> rowsOf(const QZRichText& rich) {
        std::vector<QZHBox*> rows;
        for (const auto& child : rich.getContainer()->getChildren()) {
            // A child that is no row would become a null entry, which the helpers below would then
            // dereference.
            rows.push_back(dynamic_cast<QZHBox*>(child.get()));
        }
        return rows;
    }
    // Labels come from the top row down and from left to right. A run that wraps gives one label
    // for each row it touches, so the index of a label is not the index of its run.
    static std::vector<QZLabel*> labelsOf(const QZRichText& rich) {
        std::vector<QZLabel*> labels;
        for (QZHBox* row : rowsOf(rich)) {
            for (const auto& item : row->getChildren()) {
                if (auto* label = dynamic_cast<QZLabel*>(item.get())) {
                    labels.push_back(label);
                }
            }
        }
        return labels;
    }
    // The rows, "|" between them; in a row the labels' texts and "[]" for pictures, "+" between them. The
    // nodes that only give width or height are left out.
    static std::string shown(const QZRichText& rich) {
        std::string text;
        for (QZHBox* row : rowsOf(rich)) {
            // Only the first row goes without a bar. Testing the text alone would hide an empty
            // first row, which a text with a width has when its first run starts a row of its own:
            // "|aaaa" means an empty row and then "aaaa".
            text += text.empty() && row == rowsOf(rich).front() ? "" : "|";
            std::string items;
            for (const auto& item : row->getChildren()) {
                if (auto* label = dynamic_cast<QZLabel*>(item.get())) {
                    items += (items.empty() ? "" : "+") + label->getText();
                } else if (dynamic_cast<QZImage*>(item.get())) {
                    items += (items.empty() ? "" : "+") + std::string("[]");
                }
            }
            text += items;
        }
        return text;
    }
    // On the middle of a label, or of a picture, whose sprite lies centred on its origin.
    static void tapOn(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        // Reads the node's present position, so the rows must have been placed by a frame before
        // this is called.
        const eng::Point at = dynamic_cast<QZImage*>(node)
                                  ? node->convertToWorldSpace({})
                                  : node->convertToWorldSpace({size.width / 2, size.height / 2});
        tap(at.x, at.y);
    }

    // The same font file and size as the style in make, so that widths worked out from it match
    // the labels.
    static eng::FontAtlas& atlas() {
        return *eng::FontAtlasCache::getInstance()->getFontAtlas(kDefaultFontFile, 20);
    }
    // Fails on a letter the font lacks, so it is to be asked only for letters known to be there.
    static float advance(char32_t code) { return atlas().getAdvance(code).value(); }
    // The width in which exactly four letters "a" fit, each but the last followed by its spacing point.
    static float fourLetters() { return 4 * advance('a') + 3 + 0.5F; }

    support::TemporaryFolder folder;
};

TEST_F(RichText, RunsWrapAtTheLastLetterThatFitsWithNoRegardToWords) {
    // The row "aa a" below has a space where "aaaa" has a letter, so it fits only while the space
    // is not much wider than an "a". With another font this stops the test before it reports a
    // false break.
    const float space = atlas().getLineHeight() * 0.25F;
    ASSERT_LT(space, advance('a') + 1.5F);
    // Ten letters break as 4, 4 and 2. In "aaaaaa aa" the second row takes what is left, two
    // letters, the space and one more letter, and so cuts the word.
    const struct {
        std::string markup;
        std::string shown;
    } cases[] = {
        {"aaaa", "|aaaa"},
        {"aaaaaaaaaa", "|aaaa|aaaa|aa"},
        // The word "aa" is cut after its first letter.
        {"aaaaaa aa", "|aaaa|aa a|a"},
        // Spaces never make a row of their own.
        {"aaaa        ", "|aaaa        "},
        // A run that does not fit after an earlier one starts a row.
        {"aaaa<FONT COLOR='#ff0000'>aa</FONT>", "|aaaa|aa"},
        // A run whose first letter is wider than the whole width stands unbroken on a row of its own.
        {"aa<FONT SIZE='100'>aaa</FONT>", "|aa|aaa"},
    };
    for (const auto& each : cases) {
        const QZRichText* rich = make(each.markup, fourLetters());
        EXPECT_EQ(shown(*rich), each.shown) << each.markup;
        // The given width is a lower bound of the size, also for a text that is narrower, such as
        // "aa".
        EXPECT_GE(rich->getContentSize().width, fourLetters());
    }

    // Each letter but the last of a row is followed by a point of spacing.
    EXPECT_EQ(shown(*make("aaaa", fourLetters() - 1)), "|aaa|a");
    // A letter wider than the whole width inside a run stands alone on its row.
    EXPECT_EQ(shown(*make("a中a", advance('a') + 0.5F)), "|a|中|a");
}

TEST_F(RichText, AbsentLettersNeverCutAndARunThatFitsNowhereStandsWholeSayingSo) {
    // The code 0x378 is 888 in decimal, the number looked for in the log below. The assertion
    // makes sure that the font has no such letter, as the test would otherwise measure an ordinary
    // one.
    const std::string absent = "\u0378";
    ASSERT_FALSE(atlas().hasGlyph(0x378));
    // Both messages are written while the texts are being made, so the capture has to start before
    // the first make.
    testing::internal::CaptureStderr();
    // Half a line height each, with no test of the width: only the letter after them starts a row.
    EXPECT_EQ(shown(*make("aaaa" + absent + absent + "a", fourLetters())), "|aaaa" + absent + absent + "|a");
    // No letter fits into a width of 1, so no cut helps. The text has three rows, two of them
    // empty, and the whole run stands in the third.
    EXPECT_EQ(shown(*make("abc", 1)), "||abc");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("not found!  unicode : 888 \n"), std::string::npos);
    EXPECT_NE(log.find("RichText createLabel error!!!! dimensions is too small!\n"), std::string::npos);
}

TEST_F(RichText, LineFeedsAndBreaksEndRowsAndAnEmptyRowIsAsHighAsTheOneAbove) {
    const QZRichText* rich = make("aa\nbb<BR/>cc\n\ndd", 0);
    EXPECT_EQ(shown(*rich), "aa|bb|cc||dd");
    const std::vector<QZHBox*> rows = rowsOf(*rich);
    // Without this, two rows of no height would pass the comparison below.
    EXPECT_GT(rows[2]->getContentSize().height, 0);
    EXPECT_EQ(rows[3]->getContentSize().height, rows[2]->getContentSize().height);

    // Without a width, each run is one label, all in one row.
    EXPECT_EQ(shown(*make("x <FONT COLOR='#ff0000'>y y y y y y y y y y y y y y y y y y y y</FONT> z", 0)),
              "x +y y y y y y y y y y y y y y y y y y y y+ z");
}

TEST_F(RichText, BadMarkupShowsTheWholeInputAsPlainText) {
    std::string nested;
    // Wraps from the inside out to a hundred levels. The markup is well formed, and its depth
    // alone makes it count as bad.
    for (int depth = 0; depth < 100; ++depth) {
        nested = "<FONT>" + nested + "</FONT>";
    }
    const std::string cases[] = {
        "<FONT COLOR='#ff0000'>unclosed", "a<br>b", "<FONT>x</B>", "<B>x</B>", "<FONT FACE='x'>y</FONT>",
        "<FONT COLOR=red>y</FONT>",       nested,
    };
    for (const std::string& markup : cases) {
        const QZRichText* rich = make(markup, 0);
        // One label with the whole input, tags included, shows that no part was kept from a parse
        // that failed midway.
        ASSERT_EQ(labelsOf(*rich).size(), 1U) << markup;
        EXPECT_EQ(labelsOf(*rich)[0]->getText(), markup);
        // The first case opens with a red run before its fault, so white shows that the style
        // found until then is dropped too.
        EXPECT_EQ(labelsOf(*rich)[0]->getColor(), (eng::Color3B{255, 255, 255}));
    }
}

TEST_F(RichText, AttributesStyleTheirRunsWithinBounds) {
    const QZRichText* rich = make(R"(<font size="100000" color="#Ff8000" strokewidth="1e9"
        align="kTextAlignmentRight" valign="kverticaltextalignmentbottom" underline="TRUE" BLOD="true"
        italic="yes" strokecolor="#0000ff" leading="3" font="Other" id="i" value="hidden">x<FONT SIZE="12"
        ALIGN="middle" STROKEWIDTH="-4">y</FONT></font><FONT SIZE="nan">z</FONT>)",
                                  0);
    const std::vector<QZLabel*> labels = labelsOf(*rich);
    ASSERT_EQ(labels.size(), 3U);
    const textStyle outer = labels[0]->getStyle();
    EXPECT_EQ(labels[0]->getText(), "x");
    // Sizes and strokes beyond the bounds are cut to them, while the negative stroke of the inner
    // run becomes 0.
    EXPECT_EQ(outer.fontSize, QZRichText::kMostFontSize);
    EXPECT_EQ(outer.labelColor, (eng::Color3B{255, 128, 0}));
    EXPECT_EQ(outer.lineWidth, QZRichText::kMostStrokeWidth);
    EXPECT_EQ(outer.lineColor, (eng::Color3B{0, 0, 255}));
    EXPECT_EQ(outer.hAlignment, 2);
    EXPECT_EQ(outer.vAlignment, 2);
    EXPECT_TRUE(outer.IsUnderLine);
    // The attribute that sets this is spelled BLOD in the markup.
    EXPECT_TRUE(outer.IsBold);
    // Only the word "true", in any case, switches a flag on, so "yes" leaves it off.
    EXPECT_FALSE(outer.IsItalic);
    EXPECT_EQ(outer.leading, 3);
    // A font name in the markup is accepted but leaves the default font in place.
    EXPECT_EQ(outer.fontName, kDefaultFontFile);

    // The inner run overrides attribute by attribute; an unknown alignment name is the centre.
    const textStyle inner = labels[1]->getStyle();
    EXPECT_EQ(inner.fontSize, 12);
    EXPECT_EQ(inner.hAlignment, 1);
    EXPECT_EQ(inner.lineWidth, 0);
    EXPECT_EQ(inner.labelColor, (eng::Color3B{255, 128, 0}));
    // A size that is not a number becomes 0. This run stands after the outer one has closed, so it
    // has the base colour again.
    EXPECT_EQ(labels[2]->getStyle().fontSize, 0);
    EXPECT_EQ(labels[2]->getColor(), (eng::Color3B{255, 255, 255}));
}

TEST_F(RichText, EscapesAreDecodedWhenTheRunIsShown) {
    // An escaped ampersand followed by "lt;" comes out as a less-than sign, because ampersands are
    // decoded first and the result is then read for the other escapes.
    EXPECT_EQ(shown(*make("a &amp;lt; &quot;q&quot; &gt; &amp;", 0)), "a < \"q\" > &");
    // With a width the run goes through wrapping, which must also give decoded letters and not cut
    // inside an escape.
    EXPECT_EQ(shown(*make("&quot;a&quot;", 200)), "|\"a\"");
}

TEST_F(RichText, PicturesAreSizedOnlyByBothSidesAndOnesThatCannotBeMadeAreLeftOut) {
    const QZRichText* rich = make(R"(<IMG SRC="dot.png"/><IMG SRC="dot.png" WIDTH="20"/><IMG SRC="dot.png"
        WIDTH="20" HEIGHT="40"/><IMG SRC="missing.png"/><IMG/><IMG SRC="dot.png" WIDTH="1e9"
        HEIGHT="1e9">hidden</IMG><FONT SIZE="30"><IMG SRC="dot.png"/></FONT>)",
                                  0);
    // Seven pictures are asked for and six are shown: missing.png is left out, while the one
    // without a source keeps its place, as entry 3 below. The text inside a picture's element is
    // not shown.
    EXPECT_EQ(shown(*rich), "[]+[]+[]+[]+[]+[]");
    std::vector<QZImage*> images;
    for (const auto& item : rowsOf(*rich)[0]->getChildren()) {
        images.push_back(dynamic_cast<QZImage*>(item.get()));
    }
    EXPECT_EQ(images[0]->getImageSize(), (eng::Size{10, 10}));
    // A width without a height is ignored, so the picture keeps its own 10 x 10.
    EXPECT_EQ(images[1]->getImageSize(), (eng::Size{10, 10}));
    EXPECT_EQ(images[2]->getImageSize(), (eng::Size{20, 40}));
    // The picture is 10 x 10 and the box 20 x 40, so the scale is 20 / 10 = 2 and not 40 / 10 = 4.
    EXPECT_FLOAT_EQ(images[2]->getScale(), 2);
    EXPECT_EQ(images[3]->getSource(), "");
    EXPECT_EQ(images[4]->getImageSize(),
              (eng::Size{QZRichText::kMostPictureSide, QZRichText::kMostPictureSide}));
    EXPECT_EQ(images[5]->getImageSize(), (eng::Size{10, 10}));
}

TEST_F(RichText, EveryPieceOfATappableRunTapsWithItsDataAndOnlyTheLastHasTheBackground) {
    QZRichText* rich = make(
        R"(<FONT DATA="link" BG="dot.png">aaaaaaaaaa</FONT><IMG SRC="dot.png" DATA="pic"/>)", fourLetters());
    // Places the rows, so that the taps below land on the labels.
    frame();
    EXPECT_EQ(shown(*rich), "|aaaa|aaaa|aa+[]");
    const std::vector<QZLabel*> labels = labelsOf(*rich);
    // The run of ten letters wraps into three labels, and each one must report the data of the
    // whole run.
    for (QZLabel* label : labels) {
        tapOn(label);
    }
    EXPECT_EQ(runLua("return heard"), "link link link ");
    const auto backgrounds = [](const QZLabel* label) {
        std::vector<QZImage*> found;
        for (const auto& child : label->getChildren()) {
            if (auto* image = dynamic_cast<QZImage*>(child.get())) {
                found.push_back(image);
            }
        }
        return found;
    };
    EXPECT_TRUE(backgrounds(labels[0]).empty());
    EXPECT_TRUE(backgrounds(labels[1]).empty());
    // Centred behind the text.
    ASSERT_EQ(backgrounds(labels[2]).size(), 1U);
    const eng::Size size = labels[2]->getContentSize();
    EXPECT_EQ(backgrounds(labels[2])[0]->getPosition(), (eng::Point{size.width / 2, size.height / 2}));
    // A negative order draws the picture before the label's own text, hence behind it.
    EXPECT_LT(backgrounds(labels[2])[0]->getLocalZOrder(), 0);
    // Row 0 is the empty one, so the row that ends with the picture is number 3.
    tapOn(rowsOf(*rich)[3]->getChildren().back().get());
    EXPECT_EQ(runLua("return heard"), "link link link pic ");
}

TEST_F(RichText, ChildrenBorrowTheCurrentHandlerAndOnlyTheRichTextReleasesIt) {
    // Counted before the text is made, so that an equal count at the end means its handler was
    // released, neither kept nor released twice by a child.
    const long handlers = eng::LuaEngine::getInstance()->getHandlerCount();
    QZRichText* rich = make(R"(<FONT DATA="one">aa</FONT><IMG SRC="dot.png" DATA="pic"/>)", 0);
    frame();
    // These references keep the two pieces alive after the rich text itself is gone.
    eng::RefPtr<QZLabel> label(labelsOf(*rich)[0]);
    eng::RefPtr<eng::Node> picture(rowsOf(*rich)[0]->getChildren().back().get());

    runLua("rich:registerDataScriptFunc(function(map) heard = heard .. 'new ' .. map.data .. ' ' end)");
    // Both pieces were made while the first handler was set. That they call the new one shows that
    // they ask for the handler at the tap and hold no copy of their own.
    tapOn(label.get());
    tapOn(picture.get());
    EXPECT_EQ(runLua("return heard"), "new one new pic ");
    runLua("rich:unregisterDataScriptFunc()");
    tapOn(label.get());
    tapOn(picture.get());
    EXPECT_EQ(runLua("return heard"), "new one new pic ");

    // The children outlive the rich text, which releases its handler, and then call nothing.
    runLua("rich:registerDataScriptFunc(onData)");
    label->removeFromParent();
    picture->removeFromParent();
    runLua("rich:removeFromParent() rich = nil collectgarbage()");
    // The text goes only when the pool's references do, so the handlers are counted after this.
    eng::drainAutoreleasePool();
    EXPECT_EQ(eng::LuaEngine::getInstance()->getHandlerCount(), handlers);
    director->getRunningScene()->addChild(label.get());
    director->getRunningScene()->addChild(picture.get());
    frame();
    tapOn(label.get());
    tapOn(picture.get());
    EXPECT_EQ(runLua("return heard"), "new one new pic ");
}

TEST_F(RichText, AHandlerMayRebuildOrDestroyTheRichTextItsTapCameFrom) {
    QZRichText* rich = make(R"(<FONT DATA="first">aa</FONT>)", 0);
    runLua(R"(rich:registerDataScriptFunc(function(map)
        heard = heard .. map.data .. ' '
        rich:setText('<FONT DATA="label">bbbb</FONT><IMG SRC="dot.png" DATA="picture"/>')
    end))");
    frame();
    // The handler replaces all rows while the touch of the tapped label is still being handled, so
    // that label must outlast its own callback.
    tapOn(labelsOf(*rich)[0]);
    eng::drainAutoreleasePool();
    EXPECT_EQ(shown(*rich), "bbbb+[]");
    // The rebuilt rows need a frame of their own before the picture can be tapped.
    frame();
    tapOn(rowsOf(*rich)[0]->getChildren().back().get());
    eng::drainAutoreleasePool();
    EXPECT_EQ(shown(*rich), "bbbb+[]");

    runLua(R"(rich:registerDataScriptFunc(function(map)
        heard = heard .. map.data .. ' '
        rich:removeFromParent()
        rich = nil
        collectgarbage()
    end))");
    frame();
    // The pointer `rich` must not be used after this tap, since the handler has given up the
    // references of the scene and of the script.
    tapOn(rowsOf(*rich)[0]->getChildren().back().get());
    eng::drainAutoreleasePool();
    EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 0);
    // A listener left behind by a destroyed piece would still be counted here.
    EXPECT_EQ(events->getTouchListenerCount(), 0);
    EXPECT_EQ(runLua("return heard"), "first picture picture ");
}

// A parent that hears the phases its children report.
class Listening : public eng::Node {
public:
    // Notes the phase numbers in the order of their arrival. The test below sees 0 for the press
    // and 2 for the release.
    void checkChildInfo(int type, eng::Node*, eng::Touch*) override { heard.push_back(type); }
    std::vector<int> heard;
};

TEST_F(RichText, ClickToEnlargeGrowsWhilePressedAndTellsTheParentOfTheRelease) {
    QZRichText* rich = make("aaaa", 0);
    eng::RefPtr<Listening> parent = eng::makeRef<Listening>();
    director->getRunningScene()->addChild(parent.get());
    // Holds the text while it moves from the scene to the listening parent, between which it has
    // no parent to keep it.
    const eng::RefPtr<QZRichText> kept(rich);
    rich->removeFromParent();
    parent->addChild(rich);
    runLua("rich:setClickToEnlarge(true)");
    frame();
    touch(&GLView::handleTouchesBegin, 0, 15, 15);
    // Scaling runs as an action, so time has to pass before the scale is read; a tenth of a second
    // is enough to finish it.
    eng::ActionManager::getInstance()->update(0.1F);
    EXPECT_FLOAT_EQ(rich->getScale(), 1.1F);
    touch(&GLView::handleTouchesEnd, 0, 15, 15);
    eng::ActionManager::getInstance()->update(0.1F);
    EXPECT_FLOAT_EQ(rich->getScale(), 1);
    EXPECT_EQ(rich->getTouchEndPos(), (eng::Point{15, 15}));
    // Nothing stands between the two, since the finger did not move.
    EXPECT_EQ(parent->heard, (std::vector<int>{0, 2}));

    // A touch that the window takes away shrinks it back all the same.
    touch(&GLView::handleTouchesBegin, 0, 15, 15);
    eng::ActionManager::getInstance()->update(0.1F);
    touch(&GLView::handleTouchesCancel, 0, 15, 15);
    eng::ActionManager::getInstance()->update(0.1F);
    EXPECT_FLOAT_EQ(rich->getScale(), 1);

    runLua("rich:setClickToEnlarge(false)");
    tap(15, 15);
    // With the setting off, a tap must not start a scaling at all, not even one that ends at the
    // same size.
    EXPECT_EQ(rich->getNumberOfRunningActions(), 0);
}

TEST_F(RichText, RunsDrawInTheirColours) {
    QZRichText* rich = make("<FONT COLOR='#ff0000'>HHHH</FONT><BR/><FONT COLOR='#00ff00'>HHHH</FONT>", 0);
    // At the origin, so that the text's own coordinates are also those of the pixels read below.
    rich->setPosition(0, 0);
    const int side = support::kGLSurfaceSide;
    eng::Renderer renderer;
    glViewport(0, 0, side, side);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_BLEND);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.setProjection(eng::Renderer::orthographic({side, side}));
    // Visiting only queues the drawing, and render carries it out, so the clearing above must come
    // before both.
    rich->visit(renderer, {}, true);
    renderer.render();
    // Red above, green below, and nothing of the other in either.
    const int middle = static_cast<int>(rich->getContentSize().height / 2);
    const auto count = [&](int from, int to, int channel) {
        int found = 0;
        for (int y = from; y < to; ++y) {
            for (int x = 0; x < side; ++x) {
                // The threshold leaves out the faint pixels at the edges of letters.
                found += support::readPixel(x, y)[channel] > 200 ? 1 : 0;
            }
        }
        return found;
    };
    EXPECT_GT(count(middle, 2 * middle, 0), 10);
    EXPECT_EQ(count(middle, 2 * middle, 1), 0);
    EXPECT_GT(count(0, middle, 1), 10);
    EXPECT_EQ(count(0, middle, 0), 0);
}

// The replacing goes through the text once and does not read its own output again: "aaaa" with
// "aa" made "a" gives "aa" and not "a", and a replacement that contains the pattern still ends.
// Unknown alignment names give 1, the centre, across, but 0 down.
TEST_F(RichText, ValueFunctionsReadTheMarkupsValues) {
    const struct {
        const char* call;
        const char* result;
    } cases[] = {
        {"getBoolValueByStr('TRUE')", "true"},
        {"getBoolValueByStr('1')", "false"},
        {"getTextAlignmentByStr('KTEXTALIGNMENTRIGHT')", "2"},
        {"getTextAlignmentByStr('right')", "1"},
        {"getVTextAlignmentByStr('kVerticalTextAlignmentCenter')", "1"},
        {"getVTextAlignmentByStr('centre')", "0"},
        {"string_replace('aaaa', 'aa', 'a')", "aa"},
        {"string_replace('abab', 'ab', 'abab')", "abababab"},
        {"string_replace('abc', '', 'x')", "abc"},
        {"unEscapText('&amp;lt;&quot;&amp;amp;')", "<\"&amp;"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(runLua(std::string("return QZRichText:") + each.call), each.result) << each.call;
    }
    // Colours are read as pairs of hexadecimal digits after the first character. A missing last
    // digit counts as 0, so "1" is 0x10 = 16, and a pair that is no number gives 0, as does a
    // missing pair.
    const struct {
        const char* text;
        const char* rgb;
    } colours[] = {
        {"#Ff0A1", "255 10 16"},
        {"#zz1234", "0 18 52"},
        {"#1234", "18 52 0"},
        // Shorter than five characters, no colour at all: black.
        {"", "0 0 0"},
        {"#", "0 0 0"},
        {"#F00", "0 0 0"},
        {"#fff", "0 0 0"},
    };
    for (const auto& each : colours) {
        EXPECT_EQ(runLua(std::string("local c = QZRichText:getColor3BByStr('") + each.text +
                         "') return c.r .. ' ' .. c.g .. ' ' .. c.b"),
                  each.rgb)
            << each.text;
    }
}

TEST_F(RichText, ScriptsMakeAndRebuildItAndARichTextMadeByNewIsSafeToCall) {
    // Setting a text replaces the rows of the one before: two rows for the text with a break, then
    // one for "c", and not three.
    EXPECT_EQ(runLua(R"(
        local made = QZRichText:create(onData, 'a<BR/>b', {fontSize = 20}, {width = 0, height = 0})
        local before = made:getText()
        made:setText('a<BR/>b')
        local rows = made:getContainer():getChildrenCount()
        made:setText('c')
        return before .. ' ' .. rows .. ' ' .. made:getContainer():getChildrenCount() .. ' ' .. made:getText())"),
              "a<BR/>b 2 1 c");
    // A number in place of the handler is a script error, which runLua gives back as text
    // beginning with "error". Searching backwards from position 0 tests just that beginning. A
    // missing text, in contrast, gives nil without an error.
    EXPECT_EQ(runLua("return QZRichText:create(1, 'a', {fontSize = 20}, {width = 0, height = 0})")
                  .rfind("error", 0),
              0U);
    EXPECT_EQ(runLua("return QZRichText:create(onData, nil, {fontSize = 20}, {width = 0, height = 0})"),
              "nil");

    // An object made by new has no container, so the first calls must cope with none. Once it is
    // given one, setText fills it, and the tappable run is built although no handler is set any
    // more.
    EXPECT_EQ(runLua(R"(
        local bare = QZRichText:new()
        bare:needsLayout()
        bare:setClickToEnlarge(true)
        bare:registerDataScriptFunc(onData)
        bare:unregisterDataScriptFunc()
        local none = bare:getContainer()
        bare:setContainer(QZVBox:create(1, 1, 0, {x = 0, y = 0}))
        bare:needsLayout()
        bare:setText('<FONT DATA="d">x</FONT>')
        return tostring(none) .. ' ' .. bare:getText() .. ' ' .. bare:getContainer():getChildrenCount())"),
              "nil <FONT DATA=\"d\">x</FONT> 1");
}

} // namespace
