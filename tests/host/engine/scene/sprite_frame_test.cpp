/*
 * Reads sprite sheets from text into the shared frame cache and checks the frames by rectangle, by
 * drawn pixel and from scripts. A sheet is a header line followed by one line per frame, holding
 * its name, x, y, width and height. The cache outlives a test, so the fixture empties it before
 * and after each one to keep the counts and names of one test out of the next. The test that needs
 * files points the file search at a temporary folder and resets it at the end.
 */
#include "engine/scene/sprite_frame.h"

#include "engine/files/file_utils.h"
#include "engine/scene/sprite.h"
#include "engine/textures/texture_cache.h"
#include "resources/texture_manager.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

#include <array>
#include <vector>

namespace {

using eng::Rect;
using eng::SpriteFrameCache;
using Pixel = std::array<int, 4>;

class SpriteFrames : public support::SceneDrawing {
protected:
    void SetUp() override {
        SceneDrawing::SetUp();
        // 2x2 texels from the top row, as an image holds them: red, green; then blue, white below.
        const std::vector<std::uint8_t> texels = {255, 0, 0,   255, 0,   255, 0,   255,
                                                  0,   0, 255, 255, 255, 255, 255, 255};
        texture = eng::makeRef<eng::Texture2D>();
        // A fatal failure in SetUp keeps the test body from running, so no test sees a texture
        // without data.
        ASSERT_TRUE(
            texture->initWithData(texels.data(), texels.size(), eng::PixelFormat::RGBA8888, 2, 2, {2, 2}));
        texture->setAliasTexParameters();
        cache()->removeSpriteFrames();
    }
    // The texture cache that a frame name made runs a loading thread, which must not outlive the test.
    void TearDown() override {
        cache()->removeSpriteFrames();
        eng::TextureCache::destroyInstance();
    }
    static SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }

    eng::RefPtr<eng::Texture2D> texture;
};

TEST_F(SpriteFrames, SheetRectanglesComeFromTheTopLeftAndSpritesDrawThem) {
    // The text mixes both line endings, a comment ahead of the header, an empty line and a tab
    // between fields, and the parser has to take them all.
    ASSERT_TRUE(cache()->addSpriteFramesWithData("# two frames\r\nsprite-sheet 1\r\n\r\ngreen 1 0 1 1\r\n"
                                                 "bottom\t0 1 2 1\n",
                                                 texture.get()));
    EXPECT_EQ(cache()->count(), 2U);
    EXPECT_EQ(cache()->getSpriteFrameByName("green")->getRect(), (Rect{{1, 0}, {1, 1}}));
    EXPECT_EQ(cache()->getSpriteFrameByName("bottom")->getRect(), (Rect{{0, 1}, {2, 1}}));
    EXPECT_EQ(cache()->getSpriteFrameByName("red"), nullptr);
    // No default image has been put in place here, so an unknown name gives no sprite. The next
    // test supplies one and gets a sprite.
    EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("red"), nullptr);

    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName("green");
    ASSERT_TRUE(sprite);
    sprite->setScale(kSide);
    sprite->setPosition({kSide / 2.0F, kSide / 2.0F});
    draw({sprite.get()});
    EXPECT_EQ(support::readPixel(16, 16), (Pixel{0, 255, 0, 255}));

    // Clears the target through the base class only. The fixture's own SetUp would also empty the
    // cache, and the frame looked up next would be gone.
    SceneDrawing::SetUp();
    sprite->setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName("bottom"));
    // The frame is 2x1 and still scaled by 32 across, so it is 64 wide about x 16. Its two texels
    // meet there, and the pixels read at 15 and 17 lie on either side.
    sprite->setScaleY(kSide * 2);
    draw({sprite.get()});
    EXPECT_EQ(support::readPixel(15, 5), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(support::readPixel(17, 5), (Pixel{255, 255, 255, 255}));
}

TEST_F(SpriteFrames, AnUnknownFrameGivesTheDefaultImageAndAMissingSheetIsReported) {
    const support::TemporaryFolder folder;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->reset();
    files->setPackagePath(folder.path());
    folder.write("Image/Public/empty.png", fixtures::png(1, 1, 4, std::string("\xff\x00\x00\xff", 4)));
    // The handler collects file names in a global, which the later runLua call reads, so both
    // calls rely on sharing one Lua state. The chunk returns nothing, which reads as nil.
    ASSERT_EQ(support::runLua("reported = {} TextureManager:getInstance():registerDownloadResHandler("
                              "function(t) reported[#reported + 1] = t.fileName end)"),
              "nil");

    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName("unknown");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(eng::TextureCache::getInstance()->isDefaultTexture(sprite->getTexture()));
    // The sheet is not in the folder: the call fails, and the handler receives the name just as it
    // was asked for.
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("Image/ui/sheet.txt", texture.get()));
    EXPECT_EQ(support::runLua("return table.concat(reported, ' ')"), "Image/ui/sheet.txt");

    // The sprite and the autoreleased objects go first, so that they no longer use the texture
    // cache when it is destroyed.
    sprite = nullptr;
    eng::drainAutoreleasePool();
    eng::TextureCache::destroyInstance();
    TextureManager::destroyInstance();
    files->reset();
}

TEST_F(SpriteFrames, ABrokenSheetAddsNothing) {
    const char* const broken[] = {
        "",
        "a 0 0 1 1\n",                               // no header
        "sprite-sheet 2\na 0 0 1 1\n",               // another version
        "sprite-sheet 1\na 0 0 1 1\nb 0 0 1\n",      // a field short
        "sprite-sheet 1\na 0 0 1 1\nb 0 0 1 1 x\n",  // a field too many
        "sprite-sheet 1\na 0 0 1 1\nb 0 0 0 1\n",    // empty
        "sprite-sheet 1\na 0 0 1 1\nb -1 0 1 1\n",   // outside
        "sprite-sheet 1\na 0 0 1 1\nb 0 zero 1 1\n", // not a number
    };
    // From the fourth text on, the well-formed frame a comes before the bad line, so a count of 0
    // shows that a sheet is added whole or not at all.
    for (const char* text : broken) {
        EXPECT_FALSE(cache()->addSpriteFramesWithData(text, texture.get())) << text;
        EXPECT_EQ(cache()->count(), 0U) << text;
    }
    // The text is valid here, so the missing texture alone is the cause of the refusal.
    EXPECT_FALSE(cache()->addSpriteFramesWithData("sprite-sheet 1\na 0 0 1 1\n", nullptr));
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("no such sheet.txt", texture.get()));
    EXPECT_EQ(cache()->count(), 0U);
}

TEST_F(SpriteFrames, ScriptsMakeSpritesFromFramesByName) {
    cache()->addSpriteFrame(eng::SpriteFrame::createWithTexture(texture.get(), {{0, 0}, {1, 2}}), "left");
    // The sprite takes the frame's size of 1x2. A name that is not in the cache gives nil, and so
    // does left once it has been removed.
    EXPECT_EQ(support::runLua(R"(
        local frames = eng.SpriteFrameCache:getInstance()
        local s = eng.Sprite:createWithSpriteFrameName("left")
        local size = s:getContentSize()
        local missing = eng.Sprite:createWithSpriteFrameName("right")
        frames:removeSpriteFrameByName("left")
        return size.width .. "x" .. size.height .. tostring(missing) ..
               tostring(frames:getSpriteFrameByName("left")))"),
              "1x2nilnil");
    eng::drainAutoreleasePool();
}

} // namespace
