/*
 * Draws flash nodes with GL and reads single pixels back to prove where they appear and in which
 * order. Squares of one colour serve as pictures, with sample points chosen inside or outside
 * their edges. Two tests build sprites and groups by hand; the last goes from files on disk
 * through FlashPool and a FlashSegment to the pixels. Within a test the surface is cleared before
 * it is drawn again, since old pixels would otherwise still be read.
 */
#include "animation/flash/flash_pool.h"
#include "animation/flash/flash_segment.h"
#include "animation/flash/flash_sprite.h"
#include "animation/flash/nw_group_render_node.h"
#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"
#include "resources/texture_manager.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/library/animation/flash/keyframe_files.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Pixel = std::array<int, 4>;
using support::readPixel;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kNone{0, 0, 0, 0};

class FlashDrawing : public support::SceneDrawing {
protected:
    void TearDown() override {
        // These objects are shared by the whole process, so a file, texture or package path left
        // in them would reach the next test.
        FlashPool::getInstance()->clearAll(true);
        eng::TextureCache::destroyInstance();
        TextureManager::destroyInstance();
        eng::FileUtils::getInstance()->reset();
    }

    // A square of one colour.
    static eng::RefPtr<eng::Texture2D> square(const Pixel& colour, int side) {
        std::vector<std::uint8_t> texels;
        for (int texel = 0; texel < side * side; ++texel) {
            texels.insert(texels.end(), colour.begin(), colour.end());
        }
        // All texels are equal, so the order of the rows makes no difference.
        return textureFromBottomRow(side, side, texels);
    }
    static eng::RefPtr<FlashSprite> sprite(const Pixel& colour, int side, eng::Point at) {
        eng::RefPtr<FlashSprite> made(FlashSprite::create());
        // The texture's only owner here is a temporary that ends with this statement, so the
        // sprite has to keep a reference for the later draw.
        made->initTexture(square(colour, side).get());
        made->setPosition(at);
        return made;
    }
    // Which of the points show the colour.
    static std::vector<bool> showing(const Pixel& colour, const std::vector<std::array<int, 2>>& points) {
        std::vector<bool> found;
        for (const auto& [x, y] : points) {
            found.push_back(readPixel(x, y) == colour);
        }
        return found;
    }
};

TEST_F(FlashDrawing, ALiftedSpriteIsDrawnHigherInTheWorldWhateverTurnsAndScalesItsParent) {
    // The parent turns a quarter and doubles: the lift stays along the world's y, unscaled.
    const eng::RefPtr<eng::Node> parent(eng::Node::create());
    parent->setPosition(16, 8);
    parent->setRotation(90);
    parent->setScale(2);
    // 2 points doubled by the parent make 4, so the square covers x from 14 to 18 around the
    // parent's place.
    const eng::RefPtr<FlashSprite> lifted = sprite(kRed, 2, {0, 0});
    parent->addChild(lifted.get());
    draw({parent.get()});
    EXPECT_EQ(readPixel(16, 8), kRed);
    EXPECT_EQ(readPixel(16, 18), kNone);

    // The centre moves from (16, 8) to (16, 18). A lift scaled by the parent would be 20 instead
    // of 10, and one turned with it would go sideways.
    lifted->setRelatedY(10);
    glClear(GL_COLOR_BUFFER_BIT);
    draw({parent.get()});
    EXPECT_EQ(readPixel(16, 8), kNone);
    EXPECT_EQ(readPixel(16, 18), kRed);
    EXPECT_EQ(readPixel(13, 18), kNone) << "the sprite keeps its size of 4 points";

    lifted->setRelatedY(-1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw({parent.get()});
    EXPECT_EQ(readPixel(16, 8), kRed) << "a negative height lifts nothing";
}

TEST_F(FlashDrawing, AGroupDrawsItsSubtreeAtItsOwnPlace) {
    // Red lies above green in the scene's order, but inside a group at order 0 it is drawn with the group.
    struct Case {
        bool grouped;
        Pixel seen;
    };
    // The squares cover 6 to 14 and 8 to 16 on both axes, so (11, 11) lies in both, (7, 7) only in
    // red and (15, 15) only in green. Ungrouped, red wins with 1 against 0.5; grouped, its 1
    // counts only within the group, which as a whole comes before green.
    for (const Case& drawn : {Case{false, kRed}, Case{true, kGreen}}) {
        const eng::RefPtr<eng::Node> scene(eng::Node::create());
        const eng::RefPtr<eng::Node> holder(
            drawn.grouped ? static_cast<eng::Node*>(NWGroupRenderNode::create()) : eng::Node::create());
        const eng::RefPtr<FlashSprite> red = sprite(kRed, 8, {10, 10});
        red->setGlobalZOrder(1);
        holder->addChild(red.get());
        const eng::RefPtr<FlashSprite> green = sprite(kGreen, 8, {12, 12});
        green->setGlobalZOrder(0.5F);
        scene->addChild(holder.get());
        scene->addChild(green.get());
        glClear(GL_COLOR_BUFFER_BIT);
        draw({scene.get()});
        EXPECT_EQ(readPixel(11, 11), drawn.seen) << drawn.grouped;
        EXPECT_EQ(readPixel(7, 7), kRed);
        EXPECT_EQ(readPixel(15, 15), kGreen);
    }

    // Hiding the group has to hide its children too, although they are visible themselves.
    const eng::RefPtr<NWGroupRenderNode> hidden(NWGroupRenderNode::create());
    hidden->addChild(sprite(kRed, 8, {10, 10}).get());
    hidden->setVisible(false);
    glClear(GL_COLOR_BUFFER_BIT);
    draw({hidden.get()});
    EXPECT_EQ(readPixel(10, 10), kNone);
}

TEST_F(FlashDrawing, AnAnimationDrawsItsKeyframesAndTweensBetweenThem) {
    support::TemporaryFolder folder;
    eng::FileUtils::getInstance()->reset();
    eng::FileUtils::getInstance()->setPackagePath(folder.path());
    std::string pixels;
    for (int index = 0; index < 16; ++index) {
        // The length is given because the text contains zero bytes, at the first of which a plain
        // literal would end.
        pixels += std::string("\xff\0\0\xff", 4);
    }
    folder.write("fx/red.png", fixtures::png(4, 4, 4, pixels));
    // From (6, 6) to (26, 26) over frames 0 to 10, the y of the file pointing down.
    folder.write("fx/move.ani",
                 fixtures::keyframeFile(
                     {{0,
                       {{0, fixtures::image(1, "red.png", {.easeType = 1, .x = 6, .y = -6})},
                        {10, fixtures::image(1, "red.png", {.easeType = 1, .x = 26, .y = -26})}}}}));
    // Nothing below waits for a load, so the file is read before the segment is made.
    FlashPool::getInstance()->preLoadFlashData("fx/move.ani");
    const eng::RefPtr<FlashSegment> segment(FlashSegment::create("fx/move.ani"));
    ASSERT_TRUE(segment);
    const std::vector<std::array<int, 2>> points{{6, 6}, {16, 16}, {26, 26}};
    // Halfway, at frame 5, both coordinates are 6 + (26 - 6) * 5 / 10 = 16. The picture is 4
    // points wide, so it never shows at two of the sample points together.
    for (const auto& [frame, seen] : std::vector<std::pair<int, std::vector<bool>>>{
             {0, {true, false, false}}, {5, {false, true, false}}, {10, {false, false, true}}}) {
        segment->updateFrame(frame);
        glClear(GL_COLOR_BUFFER_BIT);
        draw({segment.get()});
        EXPECT_EQ(showing(kRed, points), seen) << frame;
    }
}

} // namespace
