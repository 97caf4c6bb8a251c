/*
 * Draws sprites into the small target and compares pixels with colours worked out from each
 * effect's formula; the SpriteEffects tests instead check which program and which parameters a
 * sprite holds after a run of setters. The program cache is shared: the drawing fixture loads it
 * once for its suite, while the plain tests take the GL context, load the programs before making a
 * sprite and purge them at the end. Tests that draw several cases call SetUp again in between to
 * clear the target.
 */
#include "engine/scene/sprite.h"

#include "engine/render/gl_program.h"
#include "engine/render/program_names.h"
#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/support/gl_context.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

namespace names = eng::program_names;
using eng::Color3B;
using eng::EffectType;
using eng::Sprite;
using eng::Texture2D;
using Pixel = std::array<int, 4>;

// Sprites from textures sampled at the nearest texel.
class SpriteDrawing : public support::SceneDrawing {
public:
    // RGBA texels from the top row, as an image holds them.
    static eng::RefPtr<Texture2D> texture(int wide, int high, const std::vector<std::uint8_t>& rgba,
                                          int appendType = Texture2D::kPlain) {
        // The rows go in as they are given, unlike in textureFromBottomRow, which turns them over.
        auto made = eng::makeRef<Texture2D>();
        EXPECT_TRUE(made->initWithData(rgba.data(), rgba.size(), eng::PixelFormat::RGBA8888, wide, high,
                                       {static_cast<float>(wide), static_cast<float>(high)}));
        // Texels are blown up to many pixels here. Blending between neighbours would smear their
        // colours, and the pixel checks would depend on the exact position.
        made->setAliasTexParameters();
        made->setAppendType(appendType);
        return made;
    }

    // A sprite filling the target, its lower left corner at the origin.
    static eng::RefPtr<Sprite> filling(Texture2D* texture) {
        auto sprite = eng::makeRef<Sprite>();
        EXPECT_TRUE(sprite->initWithTexture(texture));
        const eng::Size size = sprite->getContentSize();
        // The scale follows from the content size, so a 2x2 texture gets 16 and a 1x1 texture 32.
        // The sprite's anchor is its centre, which is why the position is the middle of the
        // target.
        sprite->setScaleX(kSide / size.width);
        sprite->setScaleY(kSide / size.height);
        sprite->setPosition({kSide / 2.0F, kSide / 2.0F});
        return sprite;
    }
};

// Allows a difference of 2 in each channel, as shader arithmetic and the rounding to 8 bits need
// not give the exact integer.
MATCHER_P(Near, expected, "") {
    for (std::size_t index = 0; index < 4; ++index) {
        if (std::abs(arg[index] - expected[index]) > 2) {
            return false;
        }
    }
    return true;
}

constexpr std::uint8_t kOpaque = 255;
// Texels red, green (right), blue (top left), white (top right).
const std::vector<std::uint8_t> kFour = {0,   0, 255, kOpaque, 255, 255, 255, kOpaque,
                                         255, 0, 0,   kOpaque, 0,   255, 0,   kOpaque};

TEST_F(SpriteDrawing, FlipsAndTextureRectangleChooseTexels) {
    auto four = texture(2, 2, kFour);
    struct Case {
        bool flipX, flipY;
        Pixel lowerLeft, upperRight;
    };
    const Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    // Each case names the texels expected at two opposite corners: unflipped, red lies at the
    // lower left, and flipping x brings green there.
    for (const Case& c : {Case{false, false, red, white}, Case{true, false, green, blue},
                          Case{false, true, blue, green}, Case{true, true, white, red}}) {
        SetUp();
        auto sprite = filling(four.get());
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        draw({sprite.get()});
        // Each texel covers 16x16 pixels, so 2 and 29 lie well inside the corner texels.
        EXPECT_THAT(support::readPixel(2, 2), Near(c.lowerLeft)) << c.flipX << c.flipY;
        EXPECT_THAT(support::readPixel(kSide - 3, kSide - 3), Near(c.upperRight)) << c.flipX << c.flipY;
    }

    // One texel alone, centred on its position; rectangles are measured from the image's top left.
    for (const auto& [origin, texel] : {std::pair{eng::Point{1, 0}, white}, std::pair{eng::Point{0, 1}, red},
                                        std::pair{eng::Point{0, 0}, blue}}) {
        SetUp();
        auto corner = eng::makeRef<Sprite>();
        ASSERT_TRUE(corner->initWithTexture(four.get(), {origin, {1, 1}}));
        EXPECT_EQ(corner->getContentSize(), (eng::Size{1, 1}));
        corner->setScale(8);
        corner->setPosition({8, 8});
        draw({corner.get()});
        // One texel scaled by 8 about (8, 8) covers 4 to 12, so pixel 5 shows it and pixel 3 stays
        // clear.
        EXPECT_THAT(support::readPixel(5, 5), Near(texel)) << origin.x << origin.y;
        EXPECT_THAT(support::readPixel(3, 3), Near((Pixel{0, 0, 0, 0})));
    }
}

TEST_F(SpriteDrawing, ASpriteMadeBeforeTheProgramsAreReloadedStillDraws) {
    auto red = texture(1, 1, {255, 0, 0, 255});
    auto sprite = filling(red.get());
    // The reload has to fall between making the sprite and drawing it, since it is the program
    // chosen earlier that must still work.
    eng::GLProgramCache::getInstance()->reloadDefaultGLPrograms();
    draw({sprite.get()});
    EXPECT_THAT(support::readPixel(16, 16), Near((Pixel{255, 0, 0, 255})));
}

TEST_F(SpriteDrawing, ColourAndOpacityTintForBothAlphaKinds) {
    for (bool premultiplied : {true, false}) {
        SetUp();
        auto white = texture(1, 1, {255, 255, 255, 255});
        // Set before the sprite takes the texture, because the sprite picks its blend function
        // from this flag.
        white->setPremultipliedAlpha(premultiplied);
        auto sprite = filling(white.get());
        EXPECT_EQ(sprite->getBlendFunc(),
                  premultiplied ? eng::kBlendAlphaPremultiplied : eng::kBlendAlphaNonPremultiplied);
        sprite->setColor({255, 128, 0});
        sprite->setOpacity(128);
        draw({sprite.get()});
        // On black both give the colour at half strength.
        const Pixel pixel = support::readPixel(10, 10);
        // Green is 128 × 128 / 255, about 64. Alpha is set to 0 on both sides, so only the colour
        // is compared.
        EXPECT_THAT((Pixel{pixel[0], pixel[1], pixel[2], 0}), Near((Pixel{128, 64, 0, 0}))) << premultiplied;
    }
}

TEST_F(SpriteDrawing, WithoutTextureDrawsNothingAndIsSafe) {
    auto sprite = eng::makeRef<Sprite>();
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    // There is no texture to measure or draw, so these calls have to cope with its absence and
    // leave the default program in place.
    sprite->setEffectEnable(true, EffectType::kWhite);
    sprite->setEffectOutGlow(1, {}, 1);
    sprite->setGray(true);
    EXPECT_EQ(sprite->getGLProgram(), eng::GLProgramCache::getInstance()->getGLProgram(names::kTextureColor));
    draw({sprite.get()});
    EXPECT_EQ(renderer.getDrawnBatches(), 0);
    EXPECT_THAT(support::readPixel(16, 16), Near((Pixel{0, 0, 0, 0})));
}

TEST_F(SpriteDrawing, GreyHidesTheEffectUntilSwitchedOff) {
    auto red = texture(1, 1, {255, 0, 0, 255});
    auto sprite = filling(red.get());
    sprite->setShaderWhiteEnabled(true);
    sprite->setShaderWhiteRate(1);
    sprite->setGray(true);
    draw({sprite.get()});
    // Grey is the weighted brightness, in which red counts 0.299: 255 × 0.299 is about 76.
    EXPECT_THAT(support::readPixel(16, 16), Near((Pixel{76, 76, 76, 255})));
    sprite->setGray(false);
    // Needs no clearing in between: the opaque sprite fills the target and covers the grey. The
    // white rate of 1 set earlier is still there and turns red into full white.
    draw({sprite.get()});
    EXPECT_THAT(support::readPixel(16, 16), Near((Pixel{255, 255, 255, 255})));
}

// Colour (200, 100, 50) at alpha 160 in each append type: the alpha half holds the alpha in red and
// something else in its alpha channel.
eng::RefPtr<Texture2D> halfAlpha(int appendType) {
    constexpr std::uint8_t kAlpha = 160;
    if (appendType == Texture2D::kPlain) {
        return SpriteDrawing::texture(1, 1, {200, 100, 50, kAlpha}, appendType);
    }
    // The same eight bytes serve both layouts, colour texel first, then alpha texel. The 30, 7, 9
    // and 255 must not matter: a program that took its alpha from one of them would miss the
    // expected colours.
    const std::vector<std::uint8_t> texels = {200, 100, 50, 30, kAlpha, 7, 9, 255};
    return appendType == Texture2D::kSideBySide ? SpriteDrawing::texture(2, 1, texels, appendType)
                                                : SpriteDrawing::texture(1, 2, texels, appendType);
}

TEST_F(SpriteDrawing, EachEffectDrawsItsFormulaInEachAppendType) {
    // Vertex colour white at full opacity; straight alpha, so the blend is source alpha over black.
    struct Case {
        const char* name;
        int type;
        std::function<void(Sprite&)> set;
        Pixel expected;
    };
    // The expected values include the blend at 160/255, about 0.627. For white, red is (200 + 255)
    // / 2 = 227.5, and times 0.627 that is 143.
    const std::vector<Case> cases = {
        // mix(colour, 1, 0.5) where alpha > 0.2.
        {"white", EffectType::kWhite, [](Sprite& s) { s.setEffectWhiteRate(0.5F); }, {143, 111, 96}},
        // mix(colour, k, r) per channel.
        {"tint",
         EffectType::kUColor,
         [](Sprite& s) {
             // The three numbers are the rates of red, green and blue. Red is replaced by 0, green
             // goes halfway from 100 to 255 and is then blended to 111, and blue keeps its 50,
             // blended to 31.
             s.setEffectUColor({0, 255, 255}, 1, 0.5F, 0);
         },
         {0, 111, 31}},
        // Alpha 160/255 above the threshold: the colour itself.
        {"alpha test kept",
         EffectType::kAlphaTest,
         [](Sprite& s) { s.setEffectAlphaTest(0.5F); },
         {125, 63, 31}},
        {"alpha test discarded",
         EffectType::kAlphaTest,
         [](Sprite& s) { s.setEffectAlphaTest(0.7F); },
         {0, 0, 0}},
        // Alpha 0.63 is under the shine's 0.9: unchanged.
        {"shine",
         EffectType::kShine,
         [](Sprite& s) {
             s.setEffectShine({{0, 0}, {1, 1}}, {0, 0, 255}, 1);
         },
         {125, 63, 31}},
    };
    for (int appendType : {0, 1, 2}) {
        // The expected colour does not depend on the append type, so each layout must yield the
        // same colour and alpha to the effect.
        for (const Case& c : cases) {
            SetUp();
            auto tex = halfAlpha(appendType);
            tex->setPremultipliedAlpha(false);
            auto sprite = filling(tex.get());
            // The effect has to be switched on before its parameters are set, because a setter
            // acts only on the effect that is in place.
            sprite->setEffectEnable(true, c.type);
            c.set(*sprite);
            draw({sprite.get()});
            const Pixel pixel = support::readPixel(16, 16);
            EXPECT_THAT((Pixel{pixel[0], pixel[1], pixel[2], 0}),
                        Near((Pixel{c.expected[0], c.expected[1], c.expected[2], 0})))
                << c.name << " in append type " << appendType;
        }
    }
}

TEST_F(SpriteDrawing, SpotLightIgnoresTheTextureAndBatchesTakeTheFirstQuadsUniforms) {
    auto red = texture(1, 1, {255, 0, 0, 255});
    auto left = filling(red.get());
    // Two halves of 16 pixels side by side, centred at 8 and 24.
    left->setScaleX(kSide / 2.0F);
    left->setPosition({kSide / 4.0F, kSide / 2.0F});
    auto right = filling(red.get());
    right->setScaleX(kSide / 2.0F);
    right->setPosition({3 * kSide / 4.0F, kSide / 2.0F});
    for (Sprite* sprite : {left.get(), right.get()}) {
        sprite->setShaderWhiteEnabled(true);
    }
    left->setShaderWhiteRate(1);
    right->setShaderWhiteRate(0);
    draw({left.get(), right.get()});
    // Both sprites share texture, program and blend function, so they go into one batch even
    // though their rates differ.
    EXPECT_EQ(renderer.getDrawnBatches(), 1);
    // By its own rate of 0 the right sprite would stay red. It comes out white because the batch
    // draws with the rate of its first sprite.
    EXPECT_THAT(support::readPixel(24, 16), Near((Pixel{255, 255, 255, 255})));
    EXPECT_THAT(support::readPixel(8, 16), Near((Pixel{255, 255, 255, 255})));

    // Spot light: k × (0.25 − rx² − ry²) × rate at the centre, alpha 0 (additive over black here).
    SetUp();
    auto white = texture(1, 1, {255, 255, 255, 255});
    auto spot = filling(white.get());
    spot->setShaderSpotLightEnabled(true);
    spot->setEffectSpotLight({255, 128, 0}, 2);
    // Replaces the blend taken from the texture: the spot light writes alpha 0, and a blend
    // weighted by source alpha would leave nothing of it.
    spot->setBlendFunc(eng::kBlendDisable);
    draw({spot.get()});
    const Pixel centre = support::readPixel(15, 15);
    // (u, v) of pixel 15 is 15.5 / 32: 0.25 − 2 × (1/64)² ≈ 0.2495, times 2.
    EXPECT_THAT((Pixel{centre[0], centre[1], centre[2], 0}), Near((Pixel{127, 64, 0, 0})));
}

TEST(SpriteEffects, SwitchingKeepsOrDiscardsParameters) {
    support::useGLContext();
    auto* cache = eng::GLProgramCache::getInstance();
    cache->loadDefaultGLPrograms();
    auto tex = SpriteDrawing::texture(4, 2, std::vector<std::uint8_t>(32, 255));
    auto sprite = eng::makeRef<Sprite>();
    ASSERT_TRUE(sprite->initWithTexture(tex.get()));
    EXPECT_EQ(sprite->getGLProgram(), cache->getGLProgram(names::kTextureColor));

    sprite->setEffectEnable(true, EffectType::kWhite);
    EXPECT_EQ(sprite->getGLProgram(), cache->getGLProgram(names::kWhite));
    sprite->setEffectWhiteRate(0.4F);
    // Enabling the type that is already on keeps the effect and its rate of 0.4.
    sprite->setEffectEnable(true, EffectType::kWhite);
    // The cast holds only while this type is enabled, so each switch below fetches its effect
    // anew.
    auto* white = static_cast<eng::EffectWhite*>(sprite->getEffect());
    EXPECT_FLOAT_EQ(white->rate, 0.4F);
    // A rate outside 0 to 1 is refused, not clamped: the old value stays. The end value 1 is
    // accepted further down.
    for (float rejected : {1.5F, -0.1F}) {
        sprite->setEffectWhiteRate(rejected);
        EXPECT_FLOAT_EQ(white->rate, 0.4F);
    }
    sprite->setEffectWhiteRate(1);
    EXPECT_FLOAT_EQ(white->rate, 1);
    sprite->setEffectSpotLight({1, 2, 3}, 1); // another type's setter
    EXPECT_FLOAT_EQ(white->rate, 1);

    sprite->setEffectEnable(true, EffectType::kUColor);
    auto* tint = static_cast<eng::EffectUColor*>(sprite->getEffect());
    // Switching to another type starts from that type's defaults.
    EXPECT_EQ(tint->color, (Color3B{0, 0, 0}));
    EXPECT_THAT(tint->rate, testing::ElementsAre(0, 0, 0));
    // One rate out of range, here 1.2, turns down the whole call, so the colour does not change
    // either.
    sprite->setEffectUColor({9, 9, 9}, 0.5F, 1.2F, 0);
    EXPECT_EQ(tint->color, (Color3B{0, 0, 0}));

    sprite->setEffectEnable(true, EffectType::kShine);
    auto* shine = static_cast<eng::EffectShine*>(sprite->getEffect());
    // A negative component is allowed in the second pair, while 1.5 in the first pair is refused
    // below, as is a rate of 1.01.
    sprite->setEffectShine({{0.5F, 0.5F}, {-1, 1}}, {1, 2, 3}, 0.5F);
    EXPECT_EQ(shine->color, (Color3B{1, 2, 3}));
    sprite->setEffectShine({{0.5F, 0.5F}, {1, 1}}, {4, 5, 6}, 1.01F);
    EXPECT_EQ(shine->color, (Color3B{1, 2, 3}));
    sprite->setEffectShine({{1.5F, 0.5F}, {1, 1}}, {4, 5, 6}, 1);
    EXPECT_EQ(shine->color, (Color3B{1, 2, 3}));

    sprite->setEffectEnable(true, EffectType::kSpotLight);
    auto* spot = static_cast<eng::EffectSpotLight*>(sprite->getEffect());
    // The spot light's rate may go above 1, unlike the other rates; only the negative one is
    // refused.
    sprite->setEffectSpotLight({1, 1, 1}, 5);
    EXPECT_FLOAT_EQ(spot->rate, 5);
    sprite->setEffectSpotLight({2, 2, 2}, -0.5F);
    EXPECT_FLOAT_EQ(spot->rate, 5);

    // A type without an effect object keeps the program, and every setter does nothing.
    sprite->setEffectEnable(true, 7);
    EXPECT_TRUE(sprite->isEffectEnabled());
    EXPECT_EQ(sprite->getEffect(), nullptr);
    EXPECT_EQ(sprite->getGLProgram(), cache->getGLProgram(names::kSpotLight));
    sprite->setEffectWhiteRate(0.5F);
    EXPECT_EQ(sprite->getEffect(), nullptr);

    // Switching off goes back to the default texture program, even from a type without an effect
    // object.
    sprite->setEffectEnable(false, 0);
    EXPECT_FALSE(sprite->isEffectEnabled());
    EXPECT_EQ(sprite->getGLProgram(), cache->getGLProgram(names::kTextureColor));
    cache->purge();
}

TEST(SpriteEffects, OutGlowFollowsTheTextureAndFallsBackUntilReselected) {
    support::useGLContext();
    auto* cache = eng::GLProgramCache::getInstance();
    cache->loadDefaultGLPrograms();
    auto small = SpriteDrawing::texture(4, 2, std::vector<std::uint8_t>(32, 255), Texture2D::kStacked);
    auto large = SpriteDrawing::texture(8, 4, std::vector<std::uint8_t>(128, 255));
    auto sprite = eng::makeRef<Sprite>();
    ASSERT_TRUE(sprite->initWithTexture(small.get()));
    sprite->setEffectEnable(true, EffectType::kOutGlow);
    // The glow's program is not loaded yet, so the sprite draws with the ordinary program for its
    // append type. The effect exists all the same and takes its parameters.
    EXPECT_EQ(sprite->getGLProgram(), cache->getGLProgram(names::kTextureColorAt2));
    sprite->setEffectOutGlow(2, {10, 20, 30}, 0.5F);
    auto* glow = static_cast<eng::EffectOutGlow*>(sprite->getEffect());
    // The size is that of the whole texture, both stacked halves included.
    EXPECT_EQ(glow->width, 4);
    EXPECT_EQ(glow->height, 2);
    EXPECT_EQ(glow->color, (Color3B{10, 20, 30}));

    cache->loadOutGlowShader();
    // Loading the program does not touch sprites that already fell back; they keep theirs until it
    // is chosen again.
    EXPECT_EQ(sprite->getGLProgram(), cache->getGLProgram(names::kTextureColorAt2));
    // Setting a texture chooses the program again and refreshes the size in the same effect
    // object, so glow remains valid.
    sprite->setTexture(large.get());
    EXPECT_EQ(glow->width, 8);
    EXPECT_EQ(glow->height, 4);
    EXPECT_EQ(sprite->getGLProgram(), cache->getGLProgram(names::kOutGlow));
    cache->purge();
}

} // namespace

#include "tests/support/lua_run.h"

namespace {

TEST(SpriteScript, MethodsWorkOnASpriteMadeWithoutTexture) {
    support::useGLContext();
    eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
    EXPECT_EQ(support::runLua("local s = eng.Sprite:createWithTexture(nil) return tostring(s)"), "nil");
    // Setters for several effect types run in a row on a sprite without a texture, so those that
    // do not match the current effect must be harmless from scripts too. The anchor of 0.5 is the
    // sprite's default.
    EXPECT_EQ(support::runLua(R"(
        local s = eng.Sprite:new()
        s:setFlippedX(true)
        s:setGray(true)
        s:setEffectEnable(true, 1)
        s:setEffectWhiteRate(0.5)
        s:setShaderSpotLightEnabled(true)
        s:setEffectSpotLight({r = 1, g = 2, b = 3}, 2)
        s:setEffectOutGlow(1, {r = 1, g = 2, b = 3}, 1)
        s:setEffectAlphaTest(0.5)
        local a = s:getAnchorPoint()
        return tostring(s:isFlippedX()) .. tostring(s:isGray()) .. tostring(s:getTexture()) .. a.x)"),
              "truetruenil0.5");
    // Drained before the purge, so that objects left in the pool by the scripts are let go while
    // the programs still exist.
    eng::drainAutoreleasePool();
    eng::GLProgramCache::getInstance()->purge();
}

} // namespace
