/*
 * Draws labels into a square GL target, reads the pixels back and compares the inked area with
 * what the font atlas and the labels report. The fixture carries the path: placed() makes a label
 * at the origin, draw() visits the nodes, renders and fills frame, and at() and ink() read from
 * frame. Each draw overwrites frame, so measurements of one picture must be taken before the next
 * is drawn. The font atlas cache and its system font path are shared between tests and put back
 * after each one. The last test drives labels and atlases through Lua instead.
 */
#include "engine/text/label.h"

#include "engine/files/file_utils.h"
#include "engine/render/gl_program.h"
#include "engine/scene/sprite.h"
#include "engine/text/font_atlas_cache.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace eng {
namespace {

using Pixel = std::array<int, 4>;
constexpr int kSide = support::kGLSurfaceSide;
// Read during static initialisation, before a test can point the cache at another file, so
// TearDown has the real path to restore.
const std::string kFont = FontAtlasCache::getSystemFontFile();

// Pixels from the lower left corner of the frame; empty when nothing is drawn.
struct Ink {
    // The start values lie outside the frame on the wrong side, so the first inked pixel replaces
    // all four. Until then width() and height() are negative, which is why tests check empty()
    // first.
    int left = kSide;
    int bottom = kSide;
    int right = -1;
    int top = -1;
    bool empty() const { return right < 0; }
    // Both edges are inked pixels and count: left 3 and right 5 make 5 - 3 + 1 = 3 pixels.
    int width() const { return right - left + 1; }
    int height() const { return top - bottom + 1; }
};

class LabelDrawing : public support::WithGLPrograms<testing::Test> {
protected:
    void SetUp() override { FileUtils::getInstance()->reset(); }
    void TearDown() override {
        // One test replaces the system font path, so atlases and path are both reset here for the
        // next test.
        FontAtlasCache::destroyInstance();
        FontAtlasCache::setSystemFontFile(kFont);
    }

    // Draws the nodes over a kSide square target cleared to transparent black, and reads it back.
    void draw(std::initializer_list<Node*> nodes) {
        glViewport(0, 0, kSide, kSide);
        glClearColor(0, 0, 0, 0);
        glEnable(GL_BLEND);
        glClear(GL_COLOR_BUFFER_BIT);
        // The projection spans kSide units over a viewport of kSide pixels, so one unit of node
        // space is one pixel and label metrics compare directly with pixel positions.
        renderer.setProjection(Renderer::orthographic({kSide, kSide}));
        for (Node* node : nodes) {
            node->visit(renderer, {}, true);
        }
        renderer.render();
        frame.resize(static_cast<std::size_t>(kSide) * kSide * 4);
        // Alignment 1 asks for rows without padding, which the index in at() takes for granted.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    }

    Pixel at(int x, int y) const {
        // Rows run from the bottom up, as glReadPixels delivers them, with four bytes a pixel: (1,
        // 2) starts at byte (2 * kSide + 1) * 4. Coordinates aren't checked, so both must lie in 0
        // to kSide - 1.
        const auto* rgba = &frame[(static_cast<std::size_t>(y) * kSide + x) * 4];
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    // Where the alpha of the last frame reaches `threshold`, within a rectangle of it.
    Ink ink(int threshold = 128, int fromY = 0, int toY = kSide) const {
        Ink found;
        for (int y = fromY; y < toY; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (at(x, y)[3] >= threshold) {
                    found.left = std::min(found.left, x);
                    found.right = std::max(found.right, x);
                    found.bottom = std::min(found.bottom, y);
                    found.top = std::max(found.top, y);
                }
            }
        }
        return found;
    }

    // A label with its lower left corner at the origin of the frame.
    static RefPtr<Label> placed(const std::string& text, float size, Size dimensions = {},
                                TextHAlignment h = TextHAlignment::Left,
                                TextVAlignment v = TextVAlignment::Top) {
        RefPtr<Label> label = Label::create(text, kFont, size, dimensions, h, v);
        // With the anchor in the corner and no position set, frame coordinates equal coordinates
        // inside the label's box.
        label->setAnchorPoint({0, 0});
        return label;
    }

    Renderer renderer;
    std::vector<std::uint8_t> frame;
};

TEST_F(LabelDrawing, AGlyphLandsWhereItsMetricsSay) {
    auto label = placed("H", 32);
    FontAtlas* atlas = label->getFontAtlas();
    ASSERT_NE(atlas, nullptr);
    const FontGlyph glyph = *atlas->getGlyph(U'H');
    // The box is the pen's advance by the line height, not the inked extent of the glyph.
    EXPECT_EQ(label->getContentSize(), (Size{*atlas->getAdvance(U'H'), atlas->getLineHeight()}));
    label->setColor({255, 0, 0});
    draw({label.get()});
    EXPECT_EQ(renderer.getDrawnBatches(), 1);

    // The baseline lies the ascender below the top of the line; the pen starts at the left edge.
    const float baseline = atlas->getLineHeight() - atlas->getAscender();
    // For example, a line height of 40 and an ascender of 30 put the baseline at y = 10; a glyph
    // with top 23 and height 23 then inks rows 10 to 32.
    const Ink drawn = ink();
    ASSERT_FALSE(drawn.empty());
    EXPECT_NEAR(drawn.left, glyph.left, 1);
    // right and top name the last inked pixel, so 1 is added to get the outer edge that the
    // metrics describe.
    EXPECT_NEAR(drawn.right + 1, glyph.left + glyph.rect.size.width, 1);
    EXPECT_NEAR(drawn.top + 1, baseline + glyph.top, 1);
    EXPECT_NEAR(drawn.bottom, baseline + glyph.top - glyph.rect.size.height, 1);
    // The middle of the left stem, in the label's colour with premultiplied alpha.
    const Pixel stem = at(drawn.left + 1, (drawn.top + drawn.bottom) / 2);
    // Full red scaled by coverage equals the alpha at whatever coverage the pixel has, so this
    // holds even on a soft edge.
    EXPECT_EQ(stem[0], stem[3]);
    EXPECT_GT(stem[3], 200);
    EXPECT_EQ(stem[1], 0);
    EXPECT_EQ(stem[2], 0);
}

TEST_F(LabelDrawing, LinesBreakAtLineFeedsAndWrapAtSpacesAndBetweenCJKCharacters) {
    // Counts lines from the box height, which works because these labels have no outline and no
    // fixed height that would change it.
    const auto lines = [](const RefPtr<Label>& label) {
        return label->getContentSize().height / label->getLineHeight();
    };
    auto one = placed("ab cd", 16);
    const float word = *one->getFontAtlas()->getAdvance(U'a') + *one->getFontAtlas()->getAdvance(U'b');
    EXPECT_EQ(lines(one), 1);
    // The closing line feed opens a third, empty line, and that line counts towards the height.
    EXPECT_EQ(lines(placed("ab\ncd\n", 16)), 3);

    struct Case {
        const char* text;
        float width;
        float lines;
    };
    const float cjk = *one->getFontAtlas()->getAdvance(U'中');
    // In order: the second word doesn't fit; two words and a space fit in three word widths but a
    // third word doesn't; trailing spaces open no line; a word without spaces is cut into pairs;
    // two CJK characters fit and the third wraps; a width of exactly three characters holds all
    // three.
    for (const Case& each :
         {Case{"ab cd", word + 2, 2}, Case{"ab cd ef", word * 3, 2}, Case{"ab   ", word, 1},
          Case{"abcdef", word, 3}, Case{"中文字", cjk * 2 + 1, 2}, Case{"中文字", cjk * 3, 1}}) {
        // A height of 0 leaves the height to follow the number of lines, while the given width is
        // kept even where the text is narrower.
        auto label = placed(each.text, 16, {each.width, 0});
        EXPECT_EQ(lines(label), each.lines) << each.text << " in " << each.width;
        EXPECT_EQ(label->getContentSize().width, each.width);
    }

    // The second line starts again at the left, one line lower.
    auto wrapped = placed("HH HH", 20, {60, 0});
    ASSERT_EQ(lines(wrapped), 2);
    draw({wrapped.get()});
    // Two lines stand on the origin, so one line height up is the boundary between them.
    const int middle = static_cast<int>(wrapped->getLineHeight());
    const Ink upper = ink(128, middle, kSide);
    const Ink lower = ink(128, 0, middle);
    ASSERT_FALSE(upper.empty());
    ASSERT_FALSE(lower.empty());
    EXPECT_EQ(upper.left, lower.left);
    EXPECT_EQ(upper.width(), lower.width());
}

TEST_F(LabelDrawing, TheTextStandsInItsDimensionsByEachAlignment) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        // Where the ink's middle lies, as a fraction of the box.
        float x;
        float y;
    };
    // The label without dimensions is the reference: its box is as tight as the text allows, so
    // the expected ink is this ink moved by a share of the spare room.
    auto plain = placed("I", 20);
    draw({plain.get()});
    const Ink alone = ink();
    const float lineHeight = plain->getLineHeight();
    // The 1 gives the middle between outer edges: rows 4 to 9 cover 4 to 10, and (4 + 9 + 1) / 2 =
    // 7.
    const float inkMiddleY = (static_cast<float>(alone.top + alone.bottom) + 1) / 2;
    for (const Case& each : {Case{TextHAlignment::Left, TextVAlignment::Top, 0, 1},
                             Case{TextHAlignment::Center, TextVAlignment::Center, 0.5F, 0.5F},
                             Case{TextHAlignment::Right, TextVAlignment::Bottom, 1, 0}}) {
        auto label = placed("I", 20, {kSide, kSide}, each.h, each.v);
        EXPECT_EQ(label->getContentSize(), (Size{kSide, kSide}));
        draw({label.get()});
        const Ink drawn = ink();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.width(), alone.width());
        const float spareX = kSide - plain->getContentSize().width;
        const float spareY = kSide - lineHeight;
        // With 50 pixels spare, the fractions 0, 0.5 and 1 move the ink by 0, 25 and 50.
        // Vertically y grows upwards, so Top has the fraction 1 and Bottom 0.
        EXPECT_NEAR(drawn.left, alone.left + spareX * each.x, 1) << static_cast<int>(each.h);
        EXPECT_NEAR((static_cast<float>(drawn.top + drawn.bottom) + 1) / 2, inkMiddleY + spareY * each.y, 1)
            << static_cast<int>(each.v);
    }
}

TEST_F(LabelDrawing, AnOutlineWidensTheInkInItsOwnColourUnderTheGlyphs) {
    auto plain = placed("H", 24);
    draw({plain.get()});
    const Ink without = ink();

    auto outlined = placed("H", 24);
    outlined->setColor({255, 255, 255});
    outlined->setOutlineColor({0, 0, 255});
    outlined->setOutlineWidth(2);
    EXPECT_TRUE(outlined->isNewLabel());
    // An outline of 2 adds 2 pixels on both sides, hence 4 in each direction.
    EXPECT_EQ(outlined->getContentSize().width, plain->getContentSize().width + 4);
    EXPECT_EQ(outlined->getContentSize().height, plain->getContentSize().height + 4);
    // One character takes one quad for its outline and one for the glyph itself.
    EXPECT_EQ(outlined->getQuadCount(), 2U);
    draw({outlined.get()});
    const Ink with = ink();
    EXPECT_NEAR(with.width(), without.width() + 4, 1);
    EXPECT_NEAR(with.height(), without.height() + 4, 1);
    // The outline's edge is blue, the stem white; both in one call.
    EXPECT_EQ(at(with.left, (with.top + with.bottom) / 2)[0], 0);
    EXPECT_GT(at(with.left, (with.top + with.bottom) / 2)[2], 100);
    // Offsets 0 and 1 are outline and 2 is the stem's first, possibly soft, pixel, so 3 lies
    // inside the stem.
    const Pixel stem = at(with.left + 3, (with.top + with.bottom) / 2);
    EXPECT_GT(stem[0], 200);
    EXPECT_EQ(renderer.getDrawnBatches(), 1);

    // Out of its new-label mode the label draws no outline of its own.
    outlined->setNewLabel(false);
    // The outline width is still set to 2, yet the box loses the 4 extra pixels too, so layout
    // follows the mode as well as drawing does.
    EXPECT_EQ(outlined->getContentSize(), plain->getContentSize());
    draw({outlined.get()});
    EXPECT_EQ(ink().width(), without.width());
}

TEST_F(LabelDrawing, ChineseDrawsAndAMissingFontFallsBackToTheSystemFont) {
    auto chinese = placed("中文", 24);
    draw({chinese.get()});
    const Ink drawn = ink();
    ASSERT_FALSE(drawn.empty());
    // One character at size 24 is about 24 pixels wide, so more than 40 needs both.
    EXPECT_GT(drawn.width(), 40);

    RefPtr<Label> missing = Label::create("中文", "Font/MicrosoftYaHei.ttf", 24);
    // Falling back gives the very atlas that the system font already has at this size, not a
    // second copy.
    EXPECT_EQ(missing->getFontAtlas(), chinese->getFontAtlas());
    missing->setAnchorPoint({0, 0});
    draw({missing.get()});
    EXPECT_EQ(ink().width(), drawn.width());

    // The cache goes before the path changes, so that an atlas made above can't serve the next
    // label.
    FontAtlasCache::destroyInstance();
    FontAtlasCache::setSystemFontFile("/nowhere/no-font.ttc");
    RefPtr<Label> none = Label::create("中文", "Font/MicrosoftYaHei.ttf", 24, {10, 5});
    EXPECT_EQ(none->getFontAtlas(), nullptr);
    // Without an atlas the requested dimensions still stand as the content size.
    EXPECT_EQ(none->getContentSize(), (Size{10, 5}));
    EXPECT_EQ(none->getTexture(), nullptr);
    draw({none.get()});
    EXPECT_TRUE(ink(1).empty());
}

TEST_F(LabelDrawing, ColourAndOpacityCascadeAndLabelsOfOneFontBatch) {
    auto parent = RefPtr<Node>(Node::create());
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor({0, 255, 255});
    auto first = placed("I", 20);
    auto second = placed("I", 20);
    // The offset of 32 keeps the second label out of the columns that the search below scans.
    second->setPosition(32, 0);
    parent->addChild(first.get());
    parent->addChild(second.get());
    draw({parent.get()});
    EXPECT_EQ(renderer.getDrawnBatches(), 1);
    // Opacity 128 caps the alpha near 128, where the default threshold could miss pixels, so any
    // visible pixel counts here.
    const Ink drawn = ink(1);
    ASSERT_FALSE(drawn.empty());
    // The most covered pixel across the middle of the first stem.
    Pixel stem{};
    for (int x = 0; x < 32; ++x) {
        const Pixel pixel = at(x, (drawn.top + drawn.bottom) / 2);
        stem = pixel[3] > stem[3] ? pixel : stem;
    }
    EXPECT_NEAR(stem[3], 128, 2);
    EXPECT_EQ(stem[0], 0);
    // Green is 255 premultiplied by an opacity of 128, which gives about 128, while the parent's
    // red of 0 removes the label's own red.
    EXPECT_NEAR(stem[1], 128, 2);
}

TEST_F(LabelDrawing, ItsTextureHoldsTheWholeTextAsDrawn) {
    auto label = placed("Hi中", 20);
    label->setOutlineWidth(1);
    draw({label.get()});
    const Ink drawn = ink(1);
    // A copy, since drawing the sprite below overwrites frame.
    const std::vector<std::uint8_t> asLabel = frame;

    Texture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    // Asking again without a change returns the same texture rather than rendering a new one.
    EXPECT_EQ(label->getTexture(), texture);
    EXPECT_EQ(texture->getContentSize(), label->getContentSize());
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint({0, 0});
    draw({sprite.get()});
    const Ink fromTexture = ink(1);
    EXPECT_EQ(fromTexture.left, drawn.left);
    EXPECT_EQ(fromTexture.right, drawn.right);
    EXPECT_EQ(fromTexture.top, drawn.top);
    EXPECT_EQ(fromTexture.bottom, drawn.bottom);
    // Upright, pixel by pixel: only where glyphs and outlines overlap may the blend of two quads differ
    // a little from the one texel that holds both.
    int differing = 0;
    // Starting at 3 and stepping by 4 visits only the alpha bytes.
    for (std::size_t index = 3; index < frame.size(); index += 4) {
        differing += std::abs(frame[index] - asLabel[index]) > 32 ? 1 : 0;
    }
    // At most 2 percent of the inked box may differ: a box of 40 by 20 has 800 pixels, so fewer
    // than 16.
    EXPECT_LT(differing, drawn.width() * drawn.height() / 50);

    label->setString("");
    EXPECT_EQ(label->getContentSize(), (Size{0, 0}));
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(LabelDrawing, ALabelMadeWithoutInitAndAnEmptyOneDrawNothing) {
    auto made = makeRef<Label>();
    made->setString("text");
    // The setters run before any font is set and must leave the label empty rather than fail.
    made->setOutlineWidth(3);
    EXPECT_EQ(made->getContentSize(), (Size{0, 0}));
    EXPECT_EQ(made->getTexture(), nullptr);
    draw({made.get()});
    EXPECT_EQ(renderer.getDrawnBatches(), 0);

    made->setFontFile(kFont);
    made->setFontSize(16);
    EXPECT_GT(made->getContentSize().width, 0);
    // Bytes that are no UTF-8 are left out: two glyphs, each with its outline.
    made->setString("a\xff\xc3"
                    "b");
    EXPECT_EQ(made->getQuadCount(), 4U);
    made->setFontSize(0.5F);
    EXPECT_EQ(made->getFontAtlas(), nullptr);
}

TEST_F(LabelDrawing, ScriptsMakeAndChangeLabels) {
    const std::string font = "'" + kFont + "'";
    // The expected text joins the new string, the width 100, the alignments 2 and 1, and the
    // new-label flag.
    EXPECT_EQ(
        support::runLua("local l = eng.Label:create('ab', " + font +
                        ", 16, {width = 100, height = 40}, 2, 1)\n"
                        "l:setString('中')\n"
                        "return l:getString() .. l:getContentSize().width .. l:getHorizontalAlignment() .. "
                        "l:getVerticalAlignment() .. tostring(l:isNewLabel())"),
        "中10021true");
    // A label made with new has no font, so width and line height add 0 and only the outline width
    // of 2 is left.
    EXPECT_EQ(support::runLua("local l = eng.Label:new() l:setString('x') l:setOutlineWidth(2)\n"
                              "return l:getContentSize().width + l:getLineHeight() + l:getOutlineWidth()"),
              "2");
    // 0x4E2D is the character 中 used above, and 65 is A. A code point that the font lacks gives
    // nil instead of an advance of 0.
    EXPECT_EQ(support::runLua("local a = eng.FontAtlasCache:getInstance():getFontAtlas(" + font +
                              ", 16)\n"
                              "return tostring(a:hasGlyph(0x4E2D)) .. tostring(a:getAdvance(0x10FFFD)) .. "
                              "tostring(a:getAdvance(65) > 0)"),
              "trueniltrue");
    // A horizontal alignment of 3 is out of range and must come back as a script error, not reach
    // the label.
    EXPECT_NE(
        support::runLua("eng.Label:create('a', " + font + ", 16, {width = 0, height = 0}, 3)").find("error"),
        std::string::npos);
}

} // namespace
} // namespace eng
