/*
 * Checks a text label that wraps an engine label: shortening with dots, styles, outlines and
 * shadows, underline, opacity, layout and tap handlers, from C++ and from Lua. The wrapper holds
 * the engine label as a child and, for some shadows, a second child full of coloured copies of the
 * text. Setters may leave work for a later layout, which a draw or a call of `needsLayout` carries
 * out, so several tests force one before they read sizes or positions. Most checks compare numbers
 * worked out from the font's own advances; the underline is read back as pixels.
 */
#include "ui/text/qz_label.h"

#include "engine/render/gl_program.h"
#include "engine/scene/sprite.h"
#include "engine/script/lua_convert.h"
#include "engine/text/font_atlas_cache.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using support::runLua;

class Label : public support::WithGLPrograms<support::TouchScene> {
protected:
    // The name here is not a font file. The label replaces it with `kDefaultFontFile`, which is
    // also the font that `advance` measures, so the widths worked out in the tests match the text
    // shown.
    static textStyle styleOf(float size) {
        textStyle style;
        style.fontName = "Sans";
        style.fontSize = size;
        style.labelColor = {255, 255, 255};
        return style;
    }
    static eng::RefPtr<QZLabel> made(const std::string& text, float size = 20) {
        return eng::RefPtr<QZLabel>(QZLabel::create(text, {}, styleOf(size)));
    }
    static float advance(char32_t code, int size = 20) {
        return eng::FontAtlasCache::getInstance()
            ->getFontAtlas(kDefaultFontFile, size)
            ->getAdvance(code)
            .value();
    }
    // Draws the label at the lower left corner of the off-screen surface, and reads it back.
    void draw(eng::Node* node) {
        // The projection spans as many units as the viewport has pixels, so a node's coordinates
        // are pixel coordinates. The surface is cleared to transparent black, so an alpha of 0
        // read back later means that nothing was drawn there.
        const int side = support::kGLSurfaceSide;
        glViewport(0, 0, side, side);
        glClearColor(0, 0, 0, 0);
        glEnable(GL_BLEND);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.setProjection(eng::Renderer::orthographic({side, side}));
        node->visit(renderer, {}, true);
        renderer.render();
    }

    eng::Renderer renderer;
};

TEST_F(Label, ShorteningKeepsTheLongestFittingPrefixAndTheDots) {
    const float w = advance(U'W');
    const float dots = 3 * advance(U'.');
    // Room for three letters and their spacing pixels beside the dots.
    const float width = dots + 2 + 3 * w + 3;
    auto label = made("WW");
    label->setElipsisWidth(width);
    label->setElipsisEnabled(true);
    label->needsLayout();
    EXPECT_EQ(label->getText(), "WW");
    struct Case {
        const char* text;
        const char* shown;
    };
    // The room holds exactly three letters and the dots. `WWW` fits whole, while eight letters are
    // cut to three. The long text comes again after the short one to show that each shortening
    // starts from the text just set and not from an earlier result.
    for (const Case& c : {Case{"WWWWWWWW", "WWW..."}, Case{"WWW", "WWW"}, Case{"WWWWWWWW", "WWW..."}}) {
        label->setText(c.text);
        EXPECT_EQ(label->getText(), c.shown) << c.text;
        EXPECT_LE(label->getContentSize().width, width) << c.text;
    }
    // A first letter wider than the room leaves only the dots; spaces never cut, and stay before them.
    label->setElipsisWidth(dots + 2 + w / 2);
    label->setText("WWW");
    EXPECT_EQ(label->getText(), "...");
    label->setText(std::string(20, ' ') + "W");
    EXPECT_EQ(label->getText(), std::string(20, ' ') + "...");
}

// A label in a box is measured by its text, not by the box.
TEST_F(Label, ALabelInABoxIsShortenedByItsTextsWidth) {
    const float width = 3 * advance(U'.') + 2 + 3 * advance(U'W') + 3;
    // The two boxes catch opposite mistakes. Were the box measured, the one of half the width
    // would let the eight letters through uncut, and the one of four times the width would shorten
    // even `WW`.
    for (const float box : {width / 2, width * 4}) {
        auto label = eng::RefPtr<QZLabel>(QZLabel::create("WW", {box, 0}, styleOf(20)));
        label->setElipsisWidth(width);
        label->setElipsisEnabled(true);
        label->needsLayout();
        EXPECT_EQ(label->getText(), "WW") << box;
        label->setText("WWWWWWWW");
        EXPECT_EQ(label->getText(), "WWW...") << box;
    }
}

TEST_F(Label, TheSameStyleChangesNothingAndAnyOtherMakesANewEngineLabel) {
    auto label = made("text");
    eng::Label* first = label->getCurrentLabel();
    EXPECT_EQ(label->getStyle().fontName, kDefaultFontFile);
    label->setStyle(label->getStyle());
    EXPECT_EQ(label->getCurrentLabel(), first);

    // The new style differs from the current one by its name alone. That is enough for a new
    // engine label, although the name then reads back as the default font file, so a changed name
    // cannot be seen in `getStyle`.
    textStyle renamed = label->getStyle();
    renamed.fontName = "Other";
    label->setStyle(renamed);
    ASSERT_NE(label->getCurrentLabel(), first);
    EXPECT_EQ(label->getCurrentLabel()->getParent(), label.get());
    EXPECT_EQ(label->getStyle().fontName, kDefaultFontFile);
    // The old engine label must leave when the new one comes, or both texts would be drawn on top
    // of each other.
    EXPECT_EQ(label->getChildrenCount(), 1);

    textStyle bigger = label->getStyle();
    bigger.fontSize = 30;
    bigger.offsetY = 5;
    label->setStyle(bigger);
    // The new size and offset reach the position through a layout, so one is forced before reading
    // it. The text then sits at the centre of the content, raised by the 5 points of `offsetY`.
    label->needsLayout();
    EXPECT_EQ(label->getFontSize(), 30);
    const eng::Size content = label->getContentSize();
    EXPECT_EQ(label->getCurrentLabel()->getPosition(),
              (eng::Point{content.width / 2, content.height / 2 + 5}));
}

TEST_F(Label, TheSixArgumentFormHasAWhiteOutlineOfTwoPoints) {
    eng::RefPtr<QZLabel> label = QZLabel::create("Hi", "Any", 20, {}, 1, 1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getCurrentLabel()->getOutlineWidth(), 2);
    EXPECT_EQ(label->getCurrentLabel()->getOutlineColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(label->getStyle().lineWidth, 2);
    // No width takes the outline away again.
    label->setShadow(0, {255, 255, 255}, kLabelShadowOutline, 45);
    EXPECT_EQ(label->getCurrentLabel()->getOutlineWidth(), 0);
    EXPECT_EQ(label->getShadowOffset(), (eng::Size{1, 1}));
    label->setShadow(3, {0, 0, 0}, kLabelShadowOutline, 45);
    EXPECT_EQ(label->getShadowOffset(), (eng::Size{1, 2}));
    label->setShadow(1, {0, 0, 0}, kLabelShadowOutline, 45);
    EXPECT_NEAR(label->getShadowOffset().height, 1.5F, 1e-6F);
    // A width past an int is the widest outline.
    label->setShadow(1e20F, {0, 0, 0}, kLabelShadowOutline, 45);
    // Converting a float beyond the range of int is undefined in C++, so the width has to be
    // limited before it is converted. 1e20 ends up as the largest outline the atlas allows.
    EXPECT_EQ(label->getCurrentLabel()->getOutlineWidth(), eng::FontAtlas::kMostOutlineWidth);
}

TEST_F(Label, AnOutlineThatChangesWithTheTextKeepsTheTextCentred) {
    // The engine label's own outline comes with a first text, and goes when copies take its place.
    struct Case {
        const char* name;
        const char* first;
        bool newOutline;
    };
    // The first label starts empty and gets its outline of 2 with `Hello`. The second starts with
    // text and has the new outline switched off, so its width is 0 after the same call.
    for (const Case& c : {Case{"outline arrives", "", true}, Case{"outline leaves", "Hi", false}}) {
        textStyle style = styleOf(20);
        style.lineWidth = 2;
        eng::RefPtr<QZLabel> label(QZLabel::create(c.first, {}, style));
        label->setUseNewOutLine(c.newOutline);
        label->setText("Hello");
        EXPECT_EQ(label->getCurrentLabel()->getOutlineWidth(), c.newOutline ? 2 : 0) << c.name;
        const eng::Size content = label->getContentSize();
        // An outline changes the size of the engine label. The wrapper must therefore take its
        // size after the outline has come or gone; an older size would leave the text off centre.
        EXPECT_EQ(content, label->getCurrentLabel()->getBoundingBox().size) << c.name;
        EXPECT_EQ(label->getCurrentLabel()->getPosition(),
                  (eng::Point{content.width / 2, content.height / 2}))
            << c.name;
    }
}

TEST_F(Label, CopiesOfTheTextMakeTheShadowWithoutTheNewOutline) {
    auto label = made("Hi");
    label->setShadow(2, {255, 0, 0}, kLabelShadowOutline, 45);
    ASSERT_EQ(label->getCurrentLabel()->getOutlineWidth(), 2);
    // From here the shadow is made of copies, so the engine label must drop its outline of 2, or
    // the text would carry both effects.
    label->setUseNewOutLine(false);
    label->setShadow(3, {255, 0, 0}, kLabelShadowDrop, 45);
    EXPECT_EQ(label->getCurrentLabel()->getOutlineWidth(), 0);
    ASSERT_EQ(label->getChildrenCount(), 2);
    // The copies hang under one node with z-order 0. It is found by that order, because its place
    // in the child list is not something to rely on.
    eng::Node* copies = label->getChildren()[0]->getLocalZOrder() == 0 ? label->getChildren()[0].get()
                                                                       : label->getChildren()[1].get();
    ASSERT_EQ(copies->getChildrenCount(), 2);
    const eng::Size side = label->getCurrentLabel()->getTexture()->getContentSize();
    // The copies are centred on half the text's texture plus the shadow width of 3, which leaves a
    // margin for copies shifted by that width towards the left or the bottom.
    const eng::Point centre{3 + side.width / 2, 3 + side.height / 2};
    for (int index = 0; index < 2; ++index) {
        // Sine gives x and cosine gives y, so the angle is counted clockwise from straight up. At
        // 210 degrees a copy moves by about (-1.5, -2.6) and at 240 degrees by about (-2.6, -1.5):
        // both go down and to the left.
        const float angle = (index == 0 ? 210.0F : 240.0F) * std::numbers::pi_v<float> / 180;
        const eng::Point at = copies->getChildren()[index]->getPosition();
        EXPECT_NEAR(at.x, centre.x + std::sin(angle) * 3, 1e-3F);
        EXPECT_NEAR(at.y, centre.y + std::cos(angle) * 3, 1e-3F);
        EXPECT_EQ(copies->getChildren()[index]->getColor(), (eng::Color3B{255, 0, 0}));
    }
    EXPECT_EQ(copies->getPosition(), (eng::Point{-2, -2}));
    label->setShadow(3, {255, 0, 0}, kLabelShadowBoth, 45);
    // A new kind of shadow replaces the node of copies instead of adding another, so the count
    // stays at the engine label and one node. With an empty text there is nothing to copy and the
    // node goes.
    EXPECT_EQ(label->getChildrenCount(), 2);
    label->setText("");
    EXPECT_EQ(label->getChildrenCount(), 1);
}

// The label passes its opacity on to its children, to the copies inside the shadow node and to a
// child added from outside. Its own node value stays at 255, which the qualified call reads past
// the override.
TEST_F(Label, OpacityReachesEveryChildButNotTheLabel) {
    auto label = made("Hi");
    label->setUseNewOutLine(false);
    label->setShadow(2, {255, 0, 0}, kLabelShadowBoth, 45);
    eng::Node* icon = eng::Node::create();
    label->addChild(icon);
    label->setOpacity(100);
    ASSERT_EQ(label->getChildrenCount(), 3);
    for (const auto& child : label->getChildren()) {
        EXPECT_EQ(child->getOpacity(), 100);
        // The icon has the default z-order 0 as well, so it is told apart from the node of copies
        // by its address. Index 7 is the last of the eight copies.
        if (child->getLocalZOrder() == 0 && child.get() != icon) {
            ASSERT_EQ(child->getChildrenCount(), 8);
            EXPECT_EQ(child->getChildren()[7]->getOpacity(), 100);
        }
    }
    EXPECT_EQ(label->getOpacity(), 100);
    EXPECT_EQ(label->eng::Node::getOpacity(), 255);
}

TEST_F(Label, AnUnderlineRunsUnderTheTextInItsColour) {
    auto label = made("HHHH");
    label->setColor({0, 255, 0});
    label->setUnderLine(true, 2, 1);
    // With its anchor at the lower left corner and no position set, the label starts at pixel (0,
    // 0), so the pixel at (2, 1) falls on the line.
    label->setAnchorPoint({0, 0});
    draw(label.get());
    // The line: green across the text, just above its bottom; nothing below it.
    const auto line = support::readPixel(2, 1);
    EXPECT_GT(line[1], 200);
    EXPECT_EQ(line[0], 0);
    label->setUnderLine(false, 2, 1);
    draw(label.get());
    // Without the underline the same pixel is empty, which proves that the green seen before came
    // from the line and not from a letter.
    EXPECT_EQ(support::readPixel(2, 1)[3], 0);
}

TEST_F(Label, AnIdleFrameDoesNoLayoutAndSettersLayOutOnce) {
    auto label = made("text");
    director->getRunningScene()->addChild(label.get());
    const long layouts = label->getLayoutCount();
    draw(director->getRunningScene());
    draw(director->getRunningScene());
    EXPECT_EQ(label->getLayoutCount(), layouts);
    // Both setters only mark the label as needing layout. The first draw lays it out once for the
    // two changes, and the second finds nothing left to do, hence one more layout than before.
    label->setColor({1, 2, 3});
    label->setDimensions({100, 40});
    draw(director->getRunningScene());
    draw(director->getRunningScene());
    EXPECT_EQ(label->getLayoutCount(), layouts + 1);
    EXPECT_EQ(label->getContentSize(), (eng::Size{100, 40}));
    EXPECT_EQ(label->getCurrentLabel()->getColor(), (eng::Color3B{1, 2, 3}));
}

TEST_F(Label, TheCurrentEngineLabelIsHeld) {
    auto label = made("text");
    eng::Label* engine = eng::Label::create("other", kDefaultFontFile, 12);
    // The count is compared before and after the call, because a label fresh from `create` already
    // has a reference that the autorelease pool will give back. Once the pool is drained, the
    // wrapper's reference has to keep the engine label alive.
    const int references = engine->getReferenceCount();
    label->setCurrentLabel(engine);
    EXPECT_EQ(engine->getReferenceCount(), references + 1);
    eng::drainAutoreleasePool();
    // Layout writes the wrapper's text into the engine label it was given, so `other` turns into
    // `text`.
    label->needsLayout();
    EXPECT_EQ(label->getCurrentLabel()->getString(), "text");
}

TEST_F(Label, ATapInsideHandsTheDataToTheHandler) {
    runLua(R"(
        heard = ''
        label = QZLabel:create('Tap me', {width = 0, height = 0}, {fontSize = 20})
        label:setPosition(100, 100)
        eng.Director:getInstance():getRunningScene():addChild(label)
        label:setTapEnabled(true)
        function onData(map) heard = heard .. tostring(map.self == label) .. map.data .. ' ' end)");
    // The function is a plain Lua global so far. Until it is registered with the label, a tap has
    // nothing to call.
    tap(100, 100);
    EXPECT_EQ(runLua("return heard"), "");

    auto* label = dynamic_cast<QZLabel*>(director->getRunningScene()->getChildren().back().get());
    ASSERT_NE(label, nullptr);
    lua_State* state = eng::LuaEngine::getInstance()->getMainState();
    lua_getglobal(state, "onData");
    // The handler is read from the top of the Lua stack before the pop, which leaves the stack as
    // it was. The test keeps the owning pointer, since a shared handler lives only as long as its
    // owner keeps it.
    auto handler =
        std::make_shared<const eng::ScriptHandler>(*eng::Convert<eng::ScriptHandler>::read(state, -1));
    lua_pop(state, 1);
    label->shareDataScriptFunc(handler, "shared");
    tap(100, 100);
    tap(400, 300);
    // The owner releases the handler it shares: the label calls it no more.
    handler.reset();
    tap(100, 100);
    lua_getglobal(state, "onData");
    label->registerDataScriptFunc(*eng::Convert<eng::ScriptHandler>::read(state, -1), "own");
    lua_pop(state, 1);
    tap(100, 100);
    label->unregisterDataScriprFunc();
    tap(100, 100);
    // Of the six taps two are heard: the one inside while the handler was shared, and the one
    // after the label got a handler of its own. The others came before registration, outside the
    // label, after the release or after unregistering.
    EXPECT_EQ(runLua("return heard"), "trueshared trueown ");
    runLua("label = nil");
}

// In Lua the number 0 counts as true, so `IsBold = 0` reads back as true. Fields left out of the
// table become 0 or false. A style that is no table makes `create` return nil instead of raising
// an error.
TEST_F(Label, ScriptsReadAndWriteStylesAsTables) {
    EXPECT_EQ(runLua(R"(
        local label = QZLabel:create('a', {width = 0, height = 0}, {fontSize = 20, IsBold = 0, IsItalic = false})
        local s = label:getStyle()
        return s.fontName .. ' ' .. s.fontSize .. s.labelColor.r .. s.lineColor.g .. tostring(s.IsBold) ..
            tostring(s.IsItalic) .. tostring(s.IsUnderLine) .. s.hAlignment .. s.vAlignment .. s.lineWidth ..
            s.leading .. s.offsetY)"),
              "Font/MicrosoftYaHei.ttf 2000truefalsefalse00000");
    EXPECT_EQ(runLua("return QZLabel:create('a', {width = 0, height = 0}, 'style')"), "nil");
    EXPECT_EQ(runLua(R"(
        local label = QZLabel:create('a', 'Any', 20, {width = 0, height = 0}, 1, 2)
        label:setStyle(qzTextStyle('x', 16, {r = 1, g = 2, b = 3}, true, true, 2, 0, true, 0, {r = 0, g = 0, b = 0}))
        local s = label:getStyle()
        return s.fontName .. s.fontSize .. s.labelColor.b .. tostring(s.IsUnderLine) .. s.hAlignment ..
            label:getFontSize())"),
              "Font/MicrosoftYaHei.ttf163true216");
}

// `new` skips the setup that `create` does, so there is no engine label behind these calls. The
// label still keeps the text and opacity it is given, and its font name is empty.
TEST_F(Label, ALabelMadeByNewIsSafeToCall) {
    EXPECT_EQ(runLua(R"(
        local bare = QZLabel:new()
        bare:setText('x')
        bare:needsLayout()
        bare:setShadow(2, {r = 0, g = 0, b = 0}, 1, 45)
        bare:updateShadow()
        bare:setElipsisEnabled(true)
        bare:setElipsisWidth(10)
        bare:setLabelAnchorPoint({x = 0, y = 0})
        bare:setOpacity(100)
        bare:unregisterDataScriprFunc()
        bare:setStyle(bare:getStyle())
        bare:visit()
        return bare:getText() .. bare:getFontName() .. bare:getOpacity())"),
              "x100");
}

} // namespace

namespace {

TEST_F(Label, WithoutAnyFontTheLabelKeepsItsTextAndSizeAndDrawsNothing) {
    const std::string system = eng::FontAtlasCache::getSystemFontFile();
    // Dropping the cache forgets the fonts already loaded, so the next request has to go to the
    // missing file. The old path is read first, to be put back at the end.
    eng::FontAtlasCache::destroyInstance();
    eng::FontAtlasCache::setSystemFontFile("/nowhere/no-font.ttc");
    {
        // The label lives in its own block so that it is gone before the cache is destroyed again.
        // The block uses EXPECT and no ASSERT, because an ASSERT would return early and leave
        // later tests without a system font.
        auto label = made("A long text");
        label->setElipsisWidth(10);
        label->setElipsisEnabled(true);
        label->setUnderLine(true, 2);
        label->setUseNewOutLine(false);
        label->setShadow(2, {0, 0, 0}, kLabelShadowBoth, 45);
        label->setText("Another long text");
        draw(label.get());
        EXPECT_EQ(label->getText(), "Another long text");
        EXPECT_EQ(label->getContentSize(), (eng::Size{0, 0}));
        EXPECT_EQ(label->getChildrenCount(), 1);
        EXPECT_EQ(runLua("local lines = getTextNewlineInfoByPixel(0, 100, 'ab', 'x', 20) return #lines"),
                  "0");
    }
    // The cache is destroyed once more, so that nothing remembered from the time without a font
    // outlives this test.
    eng::FontAtlasCache::destroyInstance();
    eng::FontAtlasCache::setSystemFontFile(system);
}

} // namespace
