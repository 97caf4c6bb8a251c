/*
 * Checks a sprite that draws a textured mesh cut from an image, from the four-point form down to
 * raw vertices and corner indices. Points are fractions of the image with y upwards, so they scale
 * to positions by the image's size, while the texture's v runs the other way. A mesh is accepted
 * only when every corner names one of its vertices, and a refused one leaves the sprite with no
 * vertices.
 */
#include "ui/core/qz_poly_sprite.h"

#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pixel = std::array<int, 4>;

// Drawing needs the renderer of the base fixture. The picture's two colours differ from top to
// bottom, so an image drawn upside down shows at once.
class PolySprite : public support::SceneDrawing {
protected:
    void SetUp() override {
        SceneDrawing::SetUp();
        eng::FileUtils::getInstance()->reset();
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
        // 16 x 16: the top half red, the bottom half green.
        std::string pixels;
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 16; ++column) {
                // The length is given because the colours contain zero bytes, which would
                // otherwise end the strings early.
                pixels += row < 8 ? std::string("\xff\0\0\xff", 4) : std::string("\0\xff\0\xff", 4);
            }
        }
        folder.write("halves.png", fixtures::png(16, 16, 4, pixels));
    }
    void TearDown() override {
        eng::TextureCache::destroyInstance();
        eng::FileUtils::getInstance()->reset();
    }

    support::TemporaryFolder folder;
};

TEST_F(PolySprite, TheFourPointFormCutsTheImageWithItsAnchorBetweenTheFirstPointAndTheLowestCorner) {
    struct Case {
        eng::Point a, b, c, d;
        eng::Point anchor;
    };
    // The anchor is the middle between the first point and the lower left corner: (0, 0) with
    // itself stays (0, 0), and (1, 1) with (0, 0) gives (0.5, 0.5).
    for (const Case& c :
         {Case{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, Case{{1, 1}, {0, 1}, {0, 0}, {1, 0}, {0.5F, 0.5F}}}) {
        const eng::RefPtr<QZPolySprite> sprite(QZPolySprite::create("halves.png", c.a, c.b, c.c, c.d));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getAnchorPoint(), c.anchor);
        // Two triangles share the diagonal from the first point to the third.
        EXPECT_EQ(sprite->getIndices(), (std::vector<std::uint16_t>{0, 1, 2, 0, 3, 2}));
        const eng::V3F_C4B_T2F& first = sprite->getVertices()[0];
        EXPECT_EQ((eng::Point{first.x, first.y}), (eng::Point{c.a.x * 16, c.a.y * 16}));
        EXPECT_EQ((eng::Point{first.u, first.v}), (eng::Point{c.a.x, 1 - c.a.y}));
    }
    EXPECT_EQ(QZPolySprite::create("missing.png", {0, 0}, {1, 0}, {1, 1}, {0, 1}), nullptr);
}

TEST_F(PolySprite, TheWholeImageDrawsUprightInOneCall) {
    const eng::RefPtr<QZPolySprite> sprite(
        QZPolySprite::create("halves.png", {0, 0}, {1, 0}, {1, 1}, {0, 1}));
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition({4, 4});
    draw({sprite.get()});
    EXPECT_EQ(renderer.getDrawnBatches(), 1);
    // The sprite covers 4 to 20 on both axes, with its halves meeting at 12. So 16 is red, 6 is
    // green, and x = 22 lies beside it.
    EXPECT_EQ(support::readPixel(8, 16), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(support::readPixel(8, 6), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(support::readPixel(22, 16), (Pixel{0, 0, 0, 0}));
}

TEST_F(PolySprite, MeshesAreCheckedAgainstTheirVertices) {
    const eng::RefPtr<QZPolySprite> sprite(
        QZPolySprite::create("halves.png", {0, 0}, {1, 0}, {1, 1}, {0, 1}));
    ASSERT_NE(sprite, nullptr);
    const std::vector<eng::Point> uv{{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // Corners wrap to their low 16 bits.
    const std::vector<int> wrapping{65536, 65537, 65538, 0, 3, 2};
    // Four vertices make two triangles, so six corners are read. The function gets no array
    // lengths: the caller must supply count points and (count - 2) * 3 corners. Here 65536 becomes
    // 0 and 65538 becomes 2.
    EXPECT_TRUE(sprite->initWithUV(uv.data(), wrapping.data(), 4));
    EXPECT_EQ(sprite->getIndices(), (std::vector<std::uint16_t>{0, 1, 2, 0, 3, 2}));
    // A corner past the vertices would read memory that is not the mesh's.
    for (const std::vector<int>& corners :
         {std::vector<int>{0, 1, 4, 0, 3, 2}, std::vector<int>{0, 1, -1, 0, 3, 2}}) {
        EXPECT_FALSE(sprite->initWithUV(uv.data(), corners.data(), 4));
        EXPECT_EQ(sprite->getVertexCount(), 0);
    }
    // Two vertices make no triangle and draw nothing; fewer fail.
    EXPECT_TRUE(sprite->initWithUV(uv.data(), nullptr, 2));
    EXPECT_TRUE(sprite->getIndices().empty());
    draw({sprite.get()});
    EXPECT_EQ(renderer.getDrawnBatches(), 0);
    EXPECT_FALSE(sprite->initWithUV(uv.data(), wrapping.data(), 1));
    EXPECT_FALSE(sprite->initWithUV(uv.data(), nullptr, 4));
    EXPECT_EQ(sprite->getCenter(), (eng::Point{0, 0}));
}

TEST_F(PolySprite, ScriptsCreateItFromFourPointsAndHaveNoNew) {
    // These are the points of the second case above, so the anchor is 0.5 again. A picture that
    // can't be loaded gives scripts nil.
    EXPECT_EQ(support::runLua(R"(
        local sprite = QZPolySprite:create('halves.png', {x = 1, y = 1}, {x = 0, y = 1}, {x = 0, y = 0},
                                           {x = 1, y = 0})
        local anchor = sprite:getAnchorPoint()
        return anchor.x .. ' ' .. tostring(QZPolySprite.new) .. ' ' ..
            tostring(QZPolySprite:create('missing.png', {x = 0, y = 0}, {x = 1, y = 0}, {x = 1, y = 1},
                                         {x = 0, y = 1})))"),
              "0.5 nil nil");
}

} // namespace
