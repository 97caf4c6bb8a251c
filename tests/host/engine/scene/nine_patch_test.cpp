/*
 * Draws nine-patches cut from a 3x3 texture and reads single pixels back to see which texel
 * reached which place. The fixture derives both the texture and the expected colours from one
 * formula, so a pixel's red and green tell its column and row. Grid rows count from the bottom,
 * while the rectangles and insets given to a patch count from the top. The last test goes through
 * the script binding and draws nothing.
 */
#include "engine/scene/nine_patch.h"

#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/support/lua_run.h"

#include <gmock/gmock.h>

#include <array>
#include <vector>

namespace {

using Pixel = std::array<int, 4>;

class NinePatchDrawing : public support::SceneDrawing {
protected:
    // 3x3 texels, each with its own red and green: red = 80 × column, green = 80 × row, rows counted
    // from the bottom.
    static eng::RefPtr<eng::Texture2D> grid() {
        std::vector<std::uint8_t> texels;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                texels.insert(texels.end(), {static_cast<std::uint8_t>(80 * column),
                                             static_cast<std::uint8_t>(80 * row), 0, 255});
            }
        }
        return textureFromBottomRow(3, 3, texels);
    }
    static Pixel texel(int column, int row) { return {80 * column, 80 * row, 0, 255}; }
};

TEST_F(NinePatchDrawing, CornersKeepTheirSizeAndTheCentreStretches) {
    auto texture = grid();
    eng::RefPtr<eng::NinePatch> patch =
        eng::NinePatch::createWithTexture(texture.get(), {{0, 0}, {3, 3}}, {{1, 1}, {1, 1}});
    ASSERT_TRUE(patch);
    patch->setAnchorPoint({0, 0});
    patch->setContentSize({30, 20});
    draw({patch.get()});
    EXPECT_EQ(renderer.getDrawnBatches(), 1);
    struct Case {
        int x, y, column, row;
    };
    // With caps of one pixel around 30x20 points, the centre covers x 1 to 28 and y 1 to 18, so
    // (1, 1) and (28, 18) are its outermost pixels.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{29, 0, 2, 0}, Case{0, 19, 0, 2}, Case{29, 19, 2, 2},
                          Case{1, 1, 1, 1}, Case{15, 10, 1, 1}, Case{28, 18, 1, 1}, Case{15, 0, 1, 0},
                          Case{0, 10, 0, 1}, Case{29, 10, 2, 1}, Case{15, 19, 1, 2}}) {
        EXPECT_EQ(support::readPixel(c.x, c.y), texel(c.column, c.row)) << c.x << "," << c.y;
    }
    // x 30 is the first pixel past the content and must keep the clear colour.
    EXPECT_EQ(support::readPixel(30, 10), (Pixel{0, 0, 0, 0}));
}

TEST_F(NinePatchDrawing, RectangleAndInsetsRunDownFromTheTopLeft) {
    // The lower two rows of the grid, with a top cap of one row and no bottom cap: the centre is the
    // bottom row, stretched; the top cap is the middle row.
    auto texture = grid();
    eng::RefPtr<eng::NinePatch> patch =
        eng::NinePatch::createWithTexture(texture.get(), {{0, 1}, {3, 2}}, {{1, 1}, {1, 1}});
    ASSERT_TRUE(patch);
    patch->setAnchorPoint({0, 0});
    patch->setContentSize({30, 20});
    draw({patch.get()});
    EXPECT_EQ(support::readPixel(15, 0), texel(1, 0));
    EXPECT_EQ(support::readPixel(15, 10), texel(1, 0));
    EXPECT_EQ(support::readPixel(15, 19), texel(1, 1));
    EXPECT_EQ(support::readPixel(0, 19), texel(0, 1));
}

TEST_F(NinePatchDrawing, CapsShrinkWhenTheContentIsSmallerAndInsetsStayInside) {
    auto texture = grid();
    eng::RefPtr<eng::NinePatch> patch =
        eng::NinePatch::createWithTexture(texture.get(), {{0, 0}, {3, 3}}, {{1, 1}, {5, -1}});
    ASSERT_TRUE(patch);
    // The insets are cut to the 3x3 rectangle: from x 1 only 2 of the 5 columns are left, and the
    // height of -1 becomes 0.
    EXPECT_EQ(patch->getCapInsets(), (eng::Rect{{1, 1}, {2, 0}}));
    patch->setCapInsets({{1, 1}, {1, 1}});
    patch->setAnchorPoint({0, 0});
    // Scaled by 8, the single point covers pixels 0 to 7, so each half cap is 4 pixels wide and
    // pixels 2 and 6 fall in different caps.
    patch->setScale(8);
    patch->setContentSize({1, 1});
    draw({patch.get()});
    // Two caps of one pixel in one point: each takes half, the centre nothing.
    EXPECT_EQ(support::readPixel(2, 2), texel(0, 0));
    EXPECT_EQ(support::readPixel(6, 6), texel(2, 2));
    EXPECT_EQ(eng::NinePatch::createWithTexture(nullptr, {}, {}), nullptr);
}

TEST_F(NinePatchDrawing, ScriptsMakeOneSafely) {
    // The patch has been given no texture, and the inset width of 1 reads back as 0.
    EXPECT_EQ(support::runLua(R"(
        local p = eng.NinePatch:new()
        p:setCapInsets({x = 1, y = 1, width = 1, height = 1})
        p:setContentSize({width = 10, height = 10})
        local c = p:getCapInsets()
        local none = eng.NinePatch:createWithTexture(nil, c, c)
        return c.width .. tostring(none))"),
              "0nil");
    eng::drainAutoreleasePool();
}

} // namespace
