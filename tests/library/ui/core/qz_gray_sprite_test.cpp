/*
 * Checks a sprite that shows one image in two parts: it draws the grey part itself, and a child
 * behind it draws the coloured part. The process, from 0 to 1, is the coloured share, and the
 * direction says along which side the image is cut. The fixture writes a red image of 100 by 80
 * into a temporary folder and makes that the package path, so the tests load it as card.png.
 */
#include "ui/core/qz_gray_sprite.h"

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

class GraySprite : public support::SceneDrawing {
protected:
    void SetUp() override {
        SceneDrawing::SetUp();
        eng::FileUtils::getInstance()->reset();
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
        std::string red;
        for (int pixel = 0; pixel < 100 * 80; ++pixel) {
            // The length is given because the literal holds zero bytes, and without it the string
            // would end after the first byte.
            red += std::string("\xff\0\0\xff", 4);
        }
        folder.write("card.png", fixtures::png(100, 80, 4, red));
    }
    void TearDown() override {
        // Drops the cached textures, so that the next test loads the image from its own folder.
        eng::TextureCache::destroyInstance();
        eng::FileUtils::getInstance()->reset();
    }

    static eng::RefPtr<QZGraySprite> built(QZGraySpriteDirection direction, float process) {
        eng::RefPtr<QZGraySprite> sprite(QZGraySprite::create("card.png", direction));
        EXPECT_NE(sprite, nullptr);
        // The cut is made only when a process is set, so a sprite fresh from create still shows
        // the whole image in grey.
        sprite->setProcess(process);
        return sprite;
    }

    support::TemporaryFolder folder;
};

TEST_F(GraySprite, TheProcessSplitsTheImageBetweenTheGreyPartAndTheColouredChild) {
    struct Case {
        QZGraySpriteDirection direction;
        float process;
        eng::Rect grey;
        eng::Rect colour;
        eng::Point anchor;
    };
    // For direction 1 a process of 0.25 colours 80 * 0.25 = 20 rows, from 60 down to 80, and
    // leaves 60 grey. For direction 2 it colours the first 25 columns and leaves 75. At 0 the
    // coloured part has no height, at 1 the grey part has none, and 7 gives the same as 1.
    for (const Case& c : {Case{1, 0.25F, {{0, 0}, {100, 60}}, {{0, 60}, {100, 20}}, {0, 1}},
                          Case{2, 0.25F, {{25, 0}, {75, 80}}, {{0, 0}, {25, 80}}, {1, 0}},
                          Case{1, 0, {{0, 0}, {100, 80}}, {{0, 80}, {100, 0}}, {0, 1}},
                          Case{1, 1, {{0, 0}, {100, 0}}, {{0, 0}, {100, 80}}, {0, 1}},
                          Case{1, 7, {{0, 0}, {100, 0}}, {{0, 0}, {100, 80}}, {0, 1}}}) {
        const auto sprite = built(c.direction, c.process);
        EXPECT_EQ(sprite->getTextureRect(), c.grey) << c.direction << " " << c.process;
        EXPECT_TRUE(sprite->isGray());
        EXPECT_EQ(sprite->getAnchorPoint(), c.anchor);
        ASSERT_NE(sprite->getOriTexture(), nullptr);
        EXPECT_EQ(sprite->getOriTexture()->getTextureRect(), c.colour);
        EXPECT_EQ(sprite->getOriTexture()->getAnchorPoint(), c.anchor);
        EXPECT_EQ(sprite->getOriTexture()->getParent(), sprite.get());
        EXPECT_EQ(sprite->getOriTexture()->getLocalZOrder(), -1);
        EXPECT_EQ(sprite->getFullTexture(), sprite->getTexture());
    }
}

TEST_F(GraySprite, ADirectionGivenAtCreationWaitsForTheFirstProcess) {
    const eng::RefPtr<QZGraySprite> sprite(QZGraySprite::create("card.png", 2));
    ASSERT_NE(sprite, nullptr);
    // Still the anchor that goes with direction 1, although direction 2 was given; setProcess
    // below changes it.
    EXPECT_EQ(sprite->getAnchorPoint(), (eng::Point{0, 1}));
    EXPECT_EQ(sprite->getTextureRect(), (eng::Rect{{0, 0}, {100, 80}}));
    sprite->setProcess(0.5F);
    EXPECT_EQ(sprite->getAnchorPoint(), (eng::Point{1, 0}));
    EXPECT_EQ(QZGraySprite::create("missing.png", 1), nullptr);
}

TEST_F(GraySprite, RebuildingKeepsThePositionAndTheOtherChildrenAndOneColouredPart) {
    const auto sprite = built(1, 0);
    sprite->setPosition({30, 40});
    eng::Node* badge = eng::Node::create();
    sprite->addChild(badge);
    for (int step = 0; step <= 100; ++step) {
        sprite->setProcess(static_cast<float>(step) / 100);
    }
    EXPECT_EQ(sprite->getPosition(), (eng::Point{30, 40}));
    // The badge and one coloured part: each of the 101 calls replaces the coloured child instead
    // of adding another.
    EXPECT_EQ(sprite->getChildrenCount(), 2);
    EXPECT_EQ(badge->getParent(), sprite.get());
}

TEST_F(GraySprite, ATextureOfTwoPartsIsCutFromItsColourPartAsAPlainSpriteShowsIt) {
    for (const int appendType : {eng::Texture2D::kSideBySide, eng::Texture2D::kStacked}) {
        const auto texture = textureFromBottomRow(4, 4, std::vector<std::uint8_t>(64, 255), appendType);
        auto sprite = eng::makeRef<QZGraySprite>();
        ASSERT_TRUE(sprite->initWithTexture(texture.get()));
        // The expected size comes from a plain sprite of the same texture, so the test holds no
        // numbers of its own for where the colour part lies.
        const eng::Size colour = eng::Sprite::createWithTexture(texture.get())->getContentSize();
        EXPECT_EQ(sprite->getRectangle().size, colour) << appendType;
        EXPECT_EQ(sprite->getContentSize(), colour) << appendType;
    }
}

TEST_F(GraySprite, TheGreyPartDrawsGreyAboveTheColouredPart) {
    const auto sprite = built(1, 0.5F);
    // Brings the image of 100 by 80 down to 25 by 20. With its top left corner at (0, 20) it
    // reaches from y 0 to 20, and the half process cuts it at 10.
    sprite->setScale(0.25F);
    sprite->setAnchorPoint({0, 1});
    sprite->setPosition({0, 20});
    draw({sprite.get()});
    // 25 x 20 in all: grey above y 10, red below.
    const Pixel grey = support::readPixel(5, 15);
    // The image is pure red, so green equal to red and above zero can only come from the grey
    // drawing.
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_GT(grey[0], 0);
    EXPECT_EQ(support::readPixel(5, 5), (Pixel{255, 0, 0, 255}));
}

TEST_F(GraySprite, ScriptsBuildItAndANewOneIsSafe) {
    // The coloured part starts at row 60 and is 20 high, as in the first case above. The sprite
    // from new has no image, so setProcess leaves its full texture nil.
    EXPECT_EQ(support::runLua(R"(
        local sprite = QZGraySprite:create('card.png', 1)
        sprite:setProcess(0.25)
        local rect = sprite:getOriTexture():getTextureRect()
        local bare = QZGraySprite:new()
        bare:setProcess(0.5)
        return rect.y .. ' ' .. rect.height .. ' ' .. tostring(bare:getFullTexture()))"),
              "60 20 nil");
}

} // namespace
