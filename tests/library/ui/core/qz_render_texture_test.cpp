/*
 * Checks that a node tree can be drawn into a texture or an image, that single pixels of an image
 * can be read and written, and that a sprite shows the captured texture upright. The capture tests
 * share a tree of a red and a blue square and look at sizes, at chosen pixels and at the node's
 * position afterwards. Images start at the top row while node coordinates start at the bottom, so
 * the tests convert y between the two. An image handed out by the capture belongs to the caller,
 * who has to release it.
 */
#include "ui/core/qz_render_texture.h"

#include "engine/render/render_texture.h"
#include "engine/scene/color_node.h"
#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/support/lua_run.h"
#include "ui/core/oper_pixel.h"
#include "ui/core/qz_render_texture_sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Pixel = std::array<int, 4>;

class RenderTexture : public support::SceneDrawing {
protected:
    // A plain node of no size holding two coloured squares at (0, 0) and (20, 5), 10 points each.
    static eng::RefPtr<eng::Node> twoSquares() {
        // The holder's own box is empty, so a capture that measured just the node would find no
        // size. The union of the squares runs from (0, 0) to (30, 15).
        auto holder = eng::makeRef<eng::Node>();
        holder->addChild(square({255, 0, 0}, {0, 0}));
        holder->addChild(square({0, 0, 255}, {20, 5}));
        return holder;
    }
    static eng::Node* square(eng::Color3B colour, eng::Point at) {
        eng::ColorNode* node = eng::ColorNode::create();
        node->setColor(colour);
        node->setContentSize({10, 10});
        node->setPosition(at);
        return node;
    }
    static Pixel pixelOf(eng::Image* image, int x, int y) {
        const eng::Color4B c = OperPixel::getPixel(image, x, y);
        return {c.r, c.g, c.b, c.a};
    }
};

TEST_F(RenderTexture, TheWholeTreeIsCapturedAtTheUnionOfItsBoxesAndTheNodeStaysWhereItWas) {
    const auto holder = twoSquares();
    const auto capture = eng::RefPtr<QZRenderTexture>(QZRenderTexture::create());
    eng::Texture2D* texture = capture->node2Texture(holder.get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), (eng::Size{30, 15}));
    EXPECT_EQ(capture->getNodeMixRect(), (eng::Rect{{0, 0}, {30, 15}}));
    EXPECT_EQ(holder->getPosition(), (eng::Point{0, 0}));

    holder->setPosition({7, 3});
    eng::Image* image = capture->node2Image(holder.get());
    ASSERT_NE(image, nullptr);
    // The caller holds the one reference, which is why the test ends with a release.
    EXPECT_EQ(image->getReferenceCount(), 1);
    EXPECT_EQ(holder->getPosition(), (eng::Point{7, 3}));
    EXPECT_EQ(image->getWidth(), 30);
    EXPECT_EQ(image->getHeight(), 15);
    // Rows from the top: the red square is in the lower left, the blue one in the upper right.
    EXPECT_EQ(pixelOf(image, 2, 12), (Pixel{255, 0, 0, 255}));
    // Row 2 from the top is y 12 from the bottom, inside the blue square's 5 to 15. Row 13 is y 1,
    // below that square, so the pixel there stays transparent.
    EXPECT_EQ(pixelOf(image, 25, 2), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixelOf(image, 25, 13), (Pixel{0, 0, 0, 0}));
    image->release();
}

TEST_F(RenderTexture, ARectangleIsCapturedFromItsOrigin) {
    const auto holder = twoSquares();
    const auto capture = eng::RefPtr<QZRenderTexture>(QZRenderTexture::create());
    // The rectangle covers the blue square alone, so the image's middle is blue and the red square
    // falls outside.
    eng::Image* image = capture->node2Image(holder.get(), {{20, 5}, {10, 10}});
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 10);
    EXPECT_EQ(pixelOf(image, 5, 5), (Pixel{0, 0, 255, 255}));
    image->release();

    eng::Node* sized = square({0, 255, 0}, {4, 4});
    // The square has no parent here, so this reference is what keeps it alive through the capture.
    const eng::RefPtr<eng::Node> kept(sized);
    eng::Texture2D* texture = capture->node2Texture(sized, {{0, 0}, {6, 6}});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), (eng::Size{6, 6}));
    EXPECT_EQ(sized->getPosition(), (eng::Point{4, 4}));
}

TEST_F(RenderTexture, ACaptureOfNoSizeOrTooLargeGivesNothingAndLeavesTheNodeInPlace) {
    const auto capture = eng::RefPtr<QZRenderTexture>(QZRenderTexture::create());
    // Counted before the failing captures and compared at the end, so a refused capture that left
    // its render target behind would show up.
    const long targets = eng::RenderTexture::getLiveCount();
    auto empty = eng::makeRef<eng::Node>();
    empty->setPosition({5, 5});
    EXPECT_EQ(capture->node2Texture(empty.get()), nullptr);
    EXPECT_EQ(capture->node2Image(empty.get()), nullptr);
    const auto holder = twoSquares();
    holder->setPosition({3, 3});
    // The rectangles have no width, a negative height, a width of 5000 that is refused as too
    // large, and sizes of 1e30 that no int can hold. The node has to be back at (3, 3) after each
    // of them.
    for (const eng::Rect& rect : {eng::Rect{{0, 0}, {0, 10}}, eng::Rect{{0, 0}, {10, -4}},
                                  eng::Rect{{0, 0}, {5000, 10}}, eng::Rect{{0, 0}, {1e30F, 1e30F}}}) {
        EXPECT_EQ(capture->node2Texture(holder.get(), rect), nullptr);
        EXPECT_EQ(capture->node2Image(holder.get(), rect), nullptr);
        EXPECT_EQ(holder->getPosition(), (eng::Point{3, 3}));
    }
    EXPECT_EQ(capture->node2Texture(nullptr), nullptr);
    EXPECT_EQ(eng::RenderTexture::getLiveCount(), targets);
}

TEST_F(RenderTexture, TheNodeIsRememberedWithoutBeingKept) {
    const auto capture = eng::RefPtr<QZRenderTexture>(QZRenderTexture::create());
    {
        // The holder dies with this block. The capture must then answer null, which shows that it
        // neither owned the node nor kept a stale pointer to it.
        const auto holder = twoSquares();
        // The capture may belong to the tree it captures.
        holder->addChild(capture.get());
        ASSERT_NE(capture->node2Texture(holder.get()), nullptr);
        EXPECT_EQ(capture->getNode(), holder.get());
        // Leaves the tree before the holder goes; the test's own reference keeps the capture for
        // the check after the block.
        capture->removeFromParent();
    }
    EXPECT_EQ(capture->getNode(), nullptr);
}

TEST_F(RenderTexture, PixelsAreReadAndWrittenOnlyInsideAnRGBAImage) {
    auto image = eng::makeRef<eng::Image>();
    // 3 x 2 pixels of 4 bytes make 24. Pixel (1, 0) fills bytes 4 to 7, and the alpha of (2, 1) is
    // byte (2 + 3) * 4 + 3 = 23, the last one.
    ASSERT_TRUE(image->initWithRawData(std::vector<unsigned char>(24, 0), 3, 2));
    OperPixel::setPixel(image.get(), 1, 0, {1, 2, 3, 4});
    const std::vector<unsigned char> bytes(image->getData().begin(), image->getData().begin() + 8);
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0, 0, 0, 0, 1, 2, 3, 4}));
    OperPixel::setPixelR(image.get(), 2, 1, 9);
    OperPixel::setPixelG(image.get(), 2, 1, 8);
    OperPixel::setPixelB(image.get(), 2, 1, 7);
    OperPixel::setPixelA(image.get(), 2, 1, 6);
    EXPECT_EQ(pixelOf(image.get(), 2, 1), (Pixel{9, 8, 7, 6}));
    EXPECT_EQ(OperPixel::getPixelG(image.get(), 2, 1), 8);
    EXPECT_EQ(image->getData()[(2 + 1 * 3) * 4 + 3], 6);
    // Each coordinate needs its own check: (3, 0) gives offset 3, which lies within the buffer but
    // is the first pixel of the next row. For the last pair, x + 3y is 2^32, which wrapped to 32
    // bits would be 0 and hit the first pixel.
    for (const auto& [x, y] : {std::pair{3, 0}, std::pair{0, 2}, std::pair{-1, 0}, std::pair{0, -1},
                               std::pair{1 << 30, 1 << 30}}) {
        OperPixel::setPixel(image.get(), x, y, {255, 255, 255, 255});
        OperPixel::setPixelA(image.get(), x, y, 255);
        EXPECT_EQ(pixelOf(image.get(), x, y), (Pixel{0, 0, 0, 0}));
        EXPECT_EQ(OperPixel::getPixelA(image.get(), x, y), 0);
    }
    // The pixels written above hold small values, so a single 255 would prove that an outside
    // write got through.
    EXPECT_EQ(std::count(image->getData().begin(), image->getData().end(), 255), 0);
    OperPixel::setPixel(nullptr, 0, 0, {1, 1, 1, 1});
    EXPECT_EQ(pixelOf(eng::makeRef<eng::Image>().get(), 0, 0), (Pixel{0, 0, 0, 0}));
}

TEST_F(RenderTexture, ACapturedTextureShowsUprightOnItsSprite) {
    const auto holder = twoSquares();
    const auto capture = eng::RefPtr<QZRenderTexture>(QZRenderTexture::create());
    const eng::RefPtr<QZRenderTextureSprite> sprite(
        QZRenderTextureSprite::create(capture->node2Texture(holder.get())));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getScaleY(), -1);
    // A uniform scale must keep the vertical flip, so 2 becomes 2 across and -2 down. It goes back
    // to 1 before drawing, where the pixel positions count on the 30 x 15 size.
    sprite->setScale(2);
    EXPECT_EQ(sprite->getScaleX(), 2);
    EXPECT_EQ(sprite->getScaleY(), -2);
    sprite->setScale(1);
    sprite->setPosition({15, 16});
    draw({sprite.get()});
    // From (0, 8.5) to (30, 23.5): red at the lower left, blue at the upper right.
    EXPECT_EQ(support::readPixel(3, 12), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(support::readPixel(25, 20), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(QZRenderTextureSprite::create(nullptr), nullptr);
}

// The child of 4 x 3 gives the image its size, since the holder has none. The script releases the
// image itself, just as the C++ tests do.
TEST_F(RenderTexture, ScriptsOwnTheirImageAndReleaseIt) {
    EXPECT_EQ(support::runLua(R"(
        local holder = eng.Node:create()
        local part = eng.Node:create()
        holder:addChild(part)
        part:setContentSize({width = 4, height = 3})
        local capture = QZRenderTexture:create()
        local image = capture:node2Image(holder)
        local size = image:getWidth() .. 'x' .. image:getHeight()
        image:release()
        local bare = QZRenderTexture:new()
        return size .. ' ' .. tostring(bare:getNode()) .. ' ' .. tostring(capture:getNode() == holder))"),
              "4x3 nil true");
}

} // namespace
