/*
 * Checks a clipping node from three sides: the rectangle it computes, the pixels left after a
 * draw, and what Lua scripts see of it. The geometry test asks getViewRect straight after a
 * change, but reads clipRect, enclosingClip and drawable after a draw. The pixel tests put fills
 * that reach past the clip under a scissor, draw once and probe around its edges. A rectangle
 * holds its lower edge and not its upper one, so 4 points from 3 cover pixels 3 to 6.
 */
#include "ui/lists/qz_scissor.h"

#include "engine/controls/scroll_view.h"
#include "engine/scene/color_node.h"
#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using eng::Rect;
using Pixel = std::array<int, 4>;

constexpr Pixel kNone{0, 0, 0, 0};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};

// The default 64x64 reaches past the clips used here, so the scissor and not the fill decides
// where the colour stops. The position is relative to the parent, which keeps the node alive.
eng::ColorNode* fill(const eng::Color3B& color, eng::Node* parent, eng::Point at = {},
                     eng::Size size = {64, 64}) {
    auto* node = eng::ColorNode::create();
    node->setContentSize(size);
    node->setColor(color);
    node->setPosition(at);
    parent->addChild(node);
    return node;
}

class ScissorDrawing : public support::SceneDrawing {};

TEST_F(ScissorDrawing, TheRectangleLiesAroundThePositionByTheFixedPointAndIsCutToTheEnclosingClip) {
    eng::RefPtr<QZScissor> scissor = QZScissor::create({100, 50});
    scissor->setPosition(200, 100);
    auto root = eng::RefPtr<eng::Node>(eng::Node::create());
    root->addChild(scissor.get());
    // The fixed point starts in the middle: 200 - 100 / 2 = 150 and 100 - 50 / 2 = 75.
    EXPECT_EQ(scissor->getViewRect(), (Rect{{150, 75}, {100, 50}}));
    scissor->setFixedPoint({0, 0});
    EXPECT_EQ(scissor->getViewRect(), (Rect{{200, 100}, {100, 50}}));
    scissor->setFixedPoint({0.5F, 0.5F});
    // Scaled as the children draw: by the parents, and by the node itself about its position.
    root->setScale(2);
    EXPECT_EQ(scissor->getViewRect(), (Rect{{300, 150}, {200, 100}}));
    scissor->setScale(0.25F);
    // The root puts the position at (400, 200) and the scales multiply to 0.5, so the size is
    // 50x25 and the corner 400 - 25 = 375 and 200 - 12.5 = 187.5.
    EXPECT_EQ(scissor->getViewRect(), (Rect{{375, 187.5F}, {50, 25}}));
    root->setScale(1);
    scissor->setScale(1);

    eng::RefPtr<eng::ScrollView> list = eng::ScrollView::create({160, 480});
    // The RefPtr keeps the scissor alive between its two parents.
    scissor->removeFromParent();
    list->getContainer()->addChild(scissor.get());
    scissor->addChild(eng::Node::create());
    draw({list.get()});
    // The span from 150 to 250 is cut at the list's right edge, 160, which leaves a width of 10.
    EXPECT_EQ(scissor->clipRect, (Rect{{150, 75}, {10, 50}}));
    EXPECT_EQ(scissor->enclosingClip, list.get());
    EXPECT_EQ(QZScissor::isInScrollView(scissor.get()), list.get());
    // A scroll view counts as lying in itself.
    EXPECT_EQ(QZScissor::isInScrollView(list.get()), list.get());
    EXPECT_EQ(QZScissor::isInScrollView(root.get()), nullptr);
    // Scrolled wholly out of the list: nothing to draw.
    list->setContentOffset({100, 0});
    draw({list.get()});
    EXPECT_FALSE(scissor->drawable);
}

TEST_F(ScissorDrawing, NestedClipsDrawInTheOverlapAndTheOuterOneHoldsAgainAfter) {
    eng::RefPtr<QZScissor> outer = QZScissor::create({16, 16});
    outer->setFixedPoint({0, 0});
    outer->setPosition(4, 4);
    QZScissor* inner = QZScissor::create({16, 16});
    inner->setFixedPoint({0, 0});
    // Relative to the outer node, so the inner rectangle starts at 4 + 12 = 16 and shares only 16
    // to 20 with the outer one, on both axes.
    inner->setPosition(12, 12);
    outer->addChild(inner);
    fill({255, 0, 0}, inner);
    fill({0, 255, 0}, outer.get(), {}, {64, 4})->setLocalZOrder(1); // after the inner clip, along the bottom
    draw({outer.get()});
    EXPECT_EQ(support::readPixel(16, 16), kRed);
    EXPECT_EQ(support::readPixel(10, 16), kNone); // in the outer rectangle only
    EXPECT_EQ(support::readPixel(22, 16), kNone); // in the inner one only
    // Outside the overlap: this turns green only if the inner clip has been undone before the bar
    // is drawn.
    EXPECT_EQ(support::readPixel(8, 5), kGreen);
    EXPECT_EQ(support::readPixel(2, 2), kNone);
    EXPECT_EQ(support::readPixel(21, 5), kNone);
}

TEST_F(ScissorDrawing, FractionsRoundUpToWholePoints) {
    // Position and size round up separately, 2.2 to 3 and 9.1 to 10, so column 12 is the last one
    // filled. Rounding the far edge instead, 11.3 to 12, would leave that column empty.
    eng::RefPtr<QZScissor> scissor = QZScissor::create({9.1F, 4});
    scissor->setFixedPoint({0, 0});
    scissor->setPosition(2.2F, 2.5F);
    fill({255, 0, 0}, scissor.get());
    draw({scissor.get()});
    // (3, 3, 10, 4)
    EXPECT_EQ(support::readPixel(2, 4), kNone);
    EXPECT_EQ(support::readPixel(3, 3), kRed);
    EXPECT_EQ(support::readPixel(12, 6), kRed);
    EXPECT_EQ(support::readPixel(13, 4), kNone);
    EXPECT_EQ(support::readPixel(5, 7), kNone);
}

TEST_F(ScissorDrawing, TwoPixelsToAPointScaleTheRectangleOnce) {
    renderer.setProjection(eng::Renderer::orthographic({16, 16}));
    renderer.setViewport({0, 0}, {2, 2});
    eng::RefPtr<QZScissor> scissor = QZScissor::create({4, 4});
    scissor->setFixedPoint({0, 0});
    scissor->setPosition(2, 2);
    fill({255, 0, 0}, scissor.get());
    draw({scissor.get()});
    // Pixels (4, 4) to (12, 12).
    EXPECT_EQ(support::readPixel(3, 3), kNone);
    EXPECT_EQ(support::readPixel(4, 4), kRed);
    // An unscaled clip would end at pixel 6 and miss this one; a clip scaled twice would start at
    // 8 and miss (4, 4).
    EXPECT_EQ(support::readPixel(11, 11), kRed);
    EXPECT_EQ(support::readPixel(12, 12), kNone);
}

TEST(Scissor, ScriptsReachItsSizeColourAndRectangle) {
    // The first colour table is read after setBGColor and still gives 255 and 50, so the getter
    // hands out a copy. The bare object made with new is visited without ever having been given a
    // size.
    EXPECT_EQ(support::runLua(R"(
        local scissor = QZScissor:create({width = 100, height = 50})
        scissor:setPosition(200, 100)
        local colour = scissor:getBGColor()
        scissor:setBGColor({r = 1, g = 2, b = 3, a = 4})
        scissor:setFixedPoint({x = 0, y = 0})
        local rect = scissor:getViewRect()
        local bare = QZScissor:new()
        bare:visit()
        return colour.r .. ',' .. colour.a .. ' ' .. scissor:getBGColor().a .. ' ' .. rect.x .. ',' .. rect.y ..
            ' ' .. scissor:getViewSize().width .. ' ' .. scissor:getContentSize().height)"),
              "255,50 4 200,100 100 50");
}

} // namespace
