/*
 * Checks that a label drawn from a character map picks the right item for each character, leaves
 * out characters the map does not have, and changes its GL program with the texture's append type
 * and the effect in use. The map has four items in different colours, so the colour read at a
 * place tells which item was drawn there. Labels are scaled by 8 to make each character wide
 * enough to read at its centre. The last test calls the same methods from Lua.
 */
#include "engine/scene/label_atlas.h"

#include "engine/render/gl_program.h"
#include "engine/render/program_names.h"
#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"

#include <gmock/gmock.h>

#include <array>
#include <climits>
#include <vector>

namespace {

namespace names = eng::program_names;
using eng::LabelAtlas;
using eng::Texture2D;
using Pixel = std::array<int, 4>;

// A character map of 2x2 items of one pixel each, from the top left: '0' red, '1' green, '2' blue, '3'
// white. Rows from the top, as an image holds them.
eng::RefPtr<Texture2D> charMap(int appendType = Texture2D::kPlain) {
    const std::vector<std::uint8_t> texels = {255, 0, 0,   255, 0,   255, 0,   255,
                                              0,   0, 255, 255, 255, 255, 255, 255};
    auto texture = eng::makeRef<Texture2D>();
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(
        texture->initWithData(texels.data(), texels.size(), eng::PixelFormat::RGBA8888, 2, 2, {2, 2}));
    // Nearest filtering keeps neighbouring items from blending into each other when they are
    // enlarged.
    texture->setAliasTexParameters();
    texture->setAppendType(appendType);
    return texture;
}

class LabelAtlasDrawing : public support::SceneDrawing {
protected:
    // The colour of the character at a place of a label scaled by 8.
    static Pixel at(int place) { return support::readPixel(place * 8 + 4, 4); }
};

TEST_F(LabelAtlasDrawing, DrawsEachCharacterFromItsItemAndSkipsOthers) {
    auto map = charMap();
    auto label = eng::makeRef<LabelAtlas>();
    ASSERT_TRUE(label->initWithString("3/10", map.get(), 1, 1, '0'));
    // The "/" has no item, as it comes just before "0", but it still takes up a place, so the
    // label is four wide.
    EXPECT_EQ(label->getContentSize(), (eng::Size{4, 1}));
    label->setScale(8);
    draw({label.get()});
    EXPECT_EQ(renderer.getDrawnBatches(), 1);
    EXPECT_EQ(at(0), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(at(1), (Pixel{0, 0, 0, 0})); // before the first character
    EXPECT_EQ(at(2), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(at(3), (Pixel{255, 0, 0, 255}));

    SetUp();
    label->setString("24");
    EXPECT_EQ(label->getQuadCount(), 1U); // '4' lies past the map
    draw({label.get()});
    EXPECT_EQ(at(0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(at(1), (Pixel{0, 0, 0, 0}));

    EXPECT_FALSE(label->initWithString("0", nullptr, 1, 1, '0'));
    // An item width of 0 would give no number of items per row to divide by.
    EXPECT_FALSE(label->initWithString("0", map.get(), 0, 1, '0'));
}

TEST_F(LabelAtlasDrawing, ItemsThatNoIntCountsArePastTheMap) {
    struct Case {
        const char* text;
        int itemWidth;
        int itemHeight;
        int startChar;
    };
    // Each case goes past 2,147,483,647 if counted in int. In the first the row would end at 2.7e9
    // texels; in the last, "a" is 97 and its item number 97 + 2,147,483,600. They must count as
    // past the map and not wrap round to an item in it.
    const Case cases[] = {
        {"2", 2, 900'000'000, '0'}, // its row starts 1.8e9 texels down
        {"\xff", 1, 1, INT_MIN},
        {"a", 1, 1, -2'147'483'600},
    };
    auto map = charMap();
    for (const Case& item : cases) {
        auto label = eng::makeRef<LabelAtlas>();
        ASSERT_TRUE(
            label->initWithString(item.text, map.get(), item.itemWidth, item.itemHeight, item.startChar));
        EXPECT_EQ(label->getQuadCount(), 0U) << item.itemHeight << " " << item.startChar;
    }
}

TEST_F(LabelAtlasDrawing, FollowsTheAtlasShaderRuleWithEffects) {
    auto* cache = eng::GLProgramCache::getInstance();
    auto label = eng::makeRef<LabelAtlas>();
    EXPECT_EQ(label->getGLProgram(), cache->getGLProgram(names::kTextureColor));
    auto stacked = charMap(Texture2D::kStacked);
    ASSERT_TRUE(label->initWithString("0", stacked.get(), 1, 1, '0'));
    EXPECT_EQ(label->getGLProgram(), cache->getGLProgram(names::kTextureColorAt2));
    label->setEffectEnable(true, eng::EffectType::kWhite);
    EXPECT_EQ(label->getGLProgram(), cache->getGLProgram(names::kWhiteAt2));

    auto map = charMap();
    // The effect stays on through a new init, so the plain map leads to the plain white program.
    label->initWithString("10", map.get(), 1, 1, '0');
    EXPECT_EQ(label->getGLProgram(), cache->getGLProgram(names::kWhite));
    label->setEffectWhiteRate(1);
    label->setScale(8);
    draw({label.get()});
    // At rate 1 the white effect covers the texture's colour completely, so the green and the red
    // item look alike.
    EXPECT_EQ(at(0), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(at(1), (Pixel{255, 255, 255, 255}));
    label->setEffectEnable(false, 0);
    EXPECT_EQ(label->getGLProgram(), cache->getGLProgram(names::kTextureColor));
}

TEST_F(LabelAtlasDrawing, ScriptsReachTheEffectMethods) {
    // The methods are called on a label that has no texture yet, and they must cope with that.
    // Creating one with a nil texture gives nil back, hence "12nil"; 48 is the code of "0".
    EXPECT_EQ(support::runLua(R"(
        local l = eng.LabelAtlas:new()
        l:setString("12")
        l:setEffectEnable(true, 2)
        l:setEffectOutGlow(1, {r = 1, g = 2, b = 3}, 1)
        l:setEffectWhiteRate(0.5)
        local s = eng.LabelAtlas:create("1", nil, 1, 1, 48)
        return l:getString() .. tostring(s))"),
              "12nil");
    eng::drainAutoreleasePool();
}

} // namespace
