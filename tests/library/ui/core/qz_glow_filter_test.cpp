/*
 * Checks a filter that renders a widened, coloured copy of its sprite and keeps it as a child
 * behind the sprite. The render count shows when that copy is made again, the live counts of
 * textures show what is freed, and pixels read back show the colours. Other tests step the pulse
 * animation by hand and use filters that have no sprite.
 */
#include "ui/core/qz_glow_filter.h"

#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/render/render_texture.h"
#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Pixel = std::array<int, 4>;

class GlowFilter : public support::SceneDrawing {
protected:
    // Opaque white with four bytes to a pixel, so the colour set on the sprite is the colour it
    // shows.
    static eng::Sprite* square(int side) {
        const std::vector<std::uint8_t> white(static_cast<std::size_t>(side * side * 4), 255);
        return eng::Sprite::createWithTexture(textureFromBottomRow(side, side, white).get());
    }
    // Gives a zero size where there is no glow, so a missing one fails the comparison instead of
    // being dereferenced.
    static eng::Size glowSize(const QZGlowFilter& filter) {
        return filter.getGlowSprite() ? filter.getGlowSprite()->getContentSize() : eng::Size{};
    }
};

TEST_F(GlowFilter, TheGlowIsTheSpriteWidenedByTheWidthOnEachSideAndSitsBehindIt) {
    eng::Sprite* sprite = square(64);
    const eng::RefPtr<QZGlowFilter> filter(QZGlowFilter::create(sprite, 4, {255, 0, 0}, 255));
    ASSERT_NE(filter, nullptr);
    // 64 plus 4 on each side is 72.
    EXPECT_EQ(glowSize(*filter), (eng::Size{72, 72}));
    EXPECT_EQ(filter->getGlowSprite()->getLocalZOrder(), -1);
    EXPECT_EQ(sprite->getParent(), filter.get());
    EXPECT_EQ(filter->getRenderCount(), 1);
    EXPECT_FALSE(filter->isTouchEnabled());
}

TEST_F(GlowFilter, TheGlowShowsItsColourOutsideTheSprite) {
    eng::Sprite* sprite = square(8);
    // Blue against a red glow: the channels of a single pixel tell which of the two is on top.
    sprite->setColor({0, 0, 255});
    sprite->setPosition({16, 16});
    const eng::RefPtr<QZGlowFilter> filter(QZGlowFilter::create(sprite, 3, {255, 0, 0}, 255));
    ASSERT_NE(filter, nullptr);
    filter->setPosition({0, 0});
    draw({filter.get()});
    EXPECT_EQ(support::readPixel(16, 16), (Pixel{0, 0, 255, 255}));
    // Two points outside the sprite's right edge at x 20, and past the glow at x 24.
    EXPECT_GT(support::readPixel(21, 16)[0], 100);
    EXPECT_EQ(support::readPixel(21, 16)[2], 0);
    EXPECT_EQ(support::readPixel(26, 16), (Pixel{0, 0, 0, 0}));
}

TEST_F(GlowFilter, EachChangeAfterCreationRendersOnceAndFramesRenderNothing) {
    const eng::RefPtr<QZGlowFilter> filter(QZGlowFilter::create(square(16), 2, {0, 0, 0}, 255));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->getRenderCount(), 1);
    filter->setShadowColor({0, 255, 0});
    filter->setShadowOpacity(128);
    filter->setShadowWidth(5);
    // One render at creation and one for each of the three setters. The width of 5 makes 16 + 2 *
    // 5 = 26.
    EXPECT_EQ(filter->getRenderCount(), 4);
    EXPECT_EQ(glowSize(*filter), (eng::Size{26, 26}));
    for (int frame = 0; frame < 5; ++frame) {
        draw({filter.get()});
    }
    EXPECT_EQ(filter->getRenderCount(), 4);
    // A second sprite is refused.
    filter->setFilterSprite(square(8));
    EXPECT_EQ(filter->getFilterSprite()->getContentSize(), (eng::Size{16, 16}));
    EXPECT_EQ(filter->getRenderCount(), 4);
}

TEST_F(GlowFilter, ANegativeWidthKeepsTheGlowAndAnImpossibleSizeLeavesNone) {
    const eng::RefPtr<QZGlowFilter> filter(QZGlowFilter::create(square(16), 2, {0, 0, 0}, 255));
    ASSERT_NE(filter, nullptr);
    eng::Sprite* glow = filter->getGlowSprite();
    filter->setShadowWidth(-1);
    // The same glow object stays, so the negative width has not rebuilt it.
    EXPECT_EQ(filter->getGlowSprite(), glow);
    // Objects waiting in the pool would still be counted as live, so it is drained before both
    // counts.
    eng::drainAutoreleasePool();
    const long targets = eng::RenderTexture::getLiveCount();
    const long textures = eng::Texture2D::getLiveCount();
    for (const float width : {100000.0F, 1e30F}) {
        filter->setShadowWidth(width);
        EXPECT_EQ(filter->getGlowSprite(), nullptr) << width;
        // Only the sprite is left as a child.
        EXPECT_EQ(filter->getChildrenCount(), 1);
    }
    eng::drainAutoreleasePool();
    // One less than before: the old glow's target and texture are freed, and the two failed
    // attempts leave none behind.
    EXPECT_EQ(eng::RenderTexture::getLiveCount(), targets - 1);
    EXPECT_EQ(eng::Texture2D::getLiveCount(), textures - 1);
    // The filter recovers from the failure, and 16 + 2 * 1 gives 18.
    filter->setShadowWidth(1);
    EXPECT_EQ(glowSize(*filter), (eng::Size{18, 18}));
}

TEST_F(GlowFilter, ThePulseGrowsToItsLargestScaleThenStartsAgain) {
    const eng::RefPtr<QZGlowFilter> filter(QZGlowFilter::create(square(16), 2, {0, 0, 0}, 255));
    ASSERT_NE(filter, nullptr);
    filter->loadAnimation();
    EXPECT_FLOAT_EQ(filter->getShadowWidth(), 0.1F);
    std::vector<float> scales;
    for (int tick = 0; tick < 16; ++tick) {
        // Called directly and not through the scheduler, so the number and length of the steps are
        // fixed.
        filter->filterAnimation(0.05F);
        scales.push_back(filter->getGlowSprite()->getScale());
    }
    EXPECT_NEAR(scales[0], 1.005F, 1e-5);
    // A step adds 0.005, so the fourteenth reaches 1 + 14 * 0.005 = 1.07. The next one stays
    // there, and the one after starts again at 1.005.
    EXPECT_NEAR(scales[13], 1.07F, 1e-4);
    EXPECT_FLOAT_EQ(scales[14], scales[13]);
    EXPECT_NEAR(scales[15], 1.005F, 1e-5);
    EXPECT_TRUE(eng::Scheduler::getInstance()->isScheduled(filter.get(), &QZGlowFilter::filterAnimation));
    filter->unloadAnimation();
    EXPECT_FALSE(eng::Scheduler::getInstance()->isScheduled(filter.get(), &QZGlowFilter::filterAnimation));
}

TEST_F(GlowFilter, ScriptsMakeAFilterWithoutASprite) {
    // A missing sprite is no failure: create still returns a filter that keeps its width, and
    // initWithSprite returns true.
    EXPECT_EQ(support::runLua(R"(
        local filter = QZGlowFilter:create(nil, 2, {r = 255, g = 0, b = 0}, 255)
        local bare = QZGlowFilter:new()
        local again = bare:initWithSprite(nil, 1, {r = 0, g = 0, b = 0}, 9)
        return tostring(filter:getFilterSprite()) .. ' ' .. filter:getShadowWidth() .. ' ' .. tostring(again))"),
              "nil 2 true");
}

TEST_F(GlowFilter, AFilterFromNewIsSafeToCall) {
    // The width reads 0.1 and not 3, because loadAnimation sets its own starting width even
    // without a sprite. The format rounds away the float's further digits.
    EXPECT_EQ(support::runLua(R"(
        local filter = QZGlowFilter:new()
        filter:updateGlowEffect()
        filter:setShadowWidth(3)
        filter:loadAnimation()
        filter:filterAnimation(0.05)
        filter:unloadAnimation()
        return tostring(filter:getFilterSprite()) .. ' ' .. string.format('%.1f', filter:getShadowWidth()))"),
              "nil 0.1");
}

} // namespace
