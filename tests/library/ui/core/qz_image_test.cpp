/*
 * Runs the image component against real picture files, a GL context and a Lua state, and checks
 * its size, scale, pixels and touches. The fixture writes the pictures to a temporary folder and
 * makes that the package path, so images load by bare file name. Touches go in through the GL
 * view, and handlers answer through a Lua string that the tests read and clear. Time passes only
 * by the milliseconds a test hands to the director, which makes the limits for long presses and
 * double taps exact.
 */
#include "ui/core/qz_image.h"

#include "engine/controls/scroll_view.h"
#include "engine/files/file_utils.h"
#include "engine/render/gl_program.h"
#include "engine/textures/texture_cache.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>

namespace {

using support::runLua;
using Pixel = std::array<int, 4>;

// An opaque picture of one colour.
std::string plain(int width, int height) {
    std::string pixels;
    for (int index = 0; index < width * height; ++index) {
        pixels += std::string("\xff\xff\xff\xff", 4);
    }
    return fixtures::png(width, height, 4, pixels);
}

// 100 x 50: its left half red above green, its right half blue.
std::string quarters() {
    // Rows are written from the top one down, so row 0 is the upper edge of the picture.
    std::string pixels;
    for (int row = 0; row < 50; ++row) {
        for (int column = 0; column < 100; ++column) {
            // The explicit length of 4 is needed: these literals hold zero bytes, and a string
            // built from the pointer alone would stop at the first of them.
            pixels += column >= 50
                          ? std::string("\0\0\xff\xff", 4)
                          : (row < 25 ? std::string("\xff\0\0\xff", 4) : std::string("\0\xff\0\xff", 4));
        }
    }
    return fixtures::png(100, 50, 4, pixels);
}

// Sprites need compiled GL programs to draw and touches need a running scene, so the fixture joins
// both.
class Image : public support::WithGLPrograms<support::TouchScene> {
protected:
    void SetUp() override {
        TouchScene::SetUp();
        eng::FileUtils::getInstance()->reset();
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
        folder.write("small.png", plain(40, 40));
        folder.write("big.png", plain(80, 80));
        folder.write("tall.png", plain(40, 100));
        folder.write("wide.png", quarters());
        // Every handler adds its word and a space, so the order of the calls can be read from one
        // string.
        runLua("heard = '' function hear(text) heard = heard .. text .. ' ' end");
    }
    void TearDown() override {
        TouchScene::TearDown();
        // The texture cache and the file utilities are singletons that outlive a test. Clearing
        // both keeps one test's textures and package path from reaching the next.
        eng::TextureCache::destroyInstance();
        eng::FileUtils::getInstance()->reset();
    }

    // A frame that moves the director's clock.
    void wait(int milliseconds) { director->mainLoop(std::chrono::milliseconds(milliseconds)); }
    // Reading also clears, so each expectation covers just the calls since the one before it.
    static std::string heard() {
        std::string text = runLua("return heard");
        runLua("heard = ''");
        return text;
    }
    static void press(float x, float y) { touch(&GLView::handleTouchesBegin, 0, x, y); }
    static void release(float x, float y) { touch(&GLView::handleTouchesEnd, 0, x, y); }

    support::TemporaryFolder folder;
};

// The area is 2 wide around x = 20 and reaches 21, so the tap at 24 misses. Enlarged 5 times it
// reaches 25: 24 hits and 26 misses. Both rectangles have to grow, since a tap must begin and end
// inside.
TEST_F(Image, AnEmptyPathIsASharedInvisibleTouchArea) {
    EXPECT_EQ(runLua(R"(
        image = QZImage:create('')
        image:setPosition(20, 20)
        eng.Director:getInstance():getRunningScene():addChild(image)
        image:registerScriptFunc(function(map) hear(tostring(map.self == image)) end)
        local size = image:getContentSize()
        return size.width .. 'x' .. size.height .. ' ' ..
            tostring(QZImage:create():getSprite():getTexture() == image:getSprite():getTexture()))"),
              "2x2 true");
    wait(16);
    EXPECT_EQ(support::readPixel(20, 20), (Pixel{0, 0, 0, 255}));
    tap(24, 20);
    EXPECT_EQ(heard(), "");
    runLua("image:extendTouchBeginRect(5) image:extendTouchEndRect(5)");
    tap(24, 20);
    tap(26, 20);
    EXPECT_EQ(heard(), "true ");
}

TEST_F(Image, APictureIsScaledIntoItsSizeOrCroppedFromItsTopLeftAndKeepsItsNaturalContentSize) {
    struct Case {
        const char* fit;
        const char* expected;
    };
    // For 100x50 into 50x50, the first case uses 50 / 100 on both axes, and the second gives each
    // axis its own ratio, 0.5 and 1. The third crops at scale 1, and the 80 asked for is capped at
    // the picture's height of 50. The crop must stay last, because the pixel checks below draw the
    // image that the loop leaves in the Lua global.
    for (const Case& c : {Case{"{width = 50, height = 50}, true, true", "0.5,0.5 100x50"},
                          Case{"{width = 50, height = 50}, true, false", "0.5,1 100x50"},
                          Case{"{width = 40, height = 80}, false, true", "1,1 40x50"}}) {
        // The second raw string opens with the bracket that closes the Lua call to setImageSize.
        EXPECT_EQ(runLua(std::string("image = QZImage:create('wide.png') image:setImageSize(") + c.fit + R"()
            local size = image:getContentSize()
            return image:getScaleX() .. ',' .. image:getScaleY() .. ' ' .. size.width .. 'x' .. size.height)"),
                  c.expected)
            << c.fit;
    }
    // The cropped part is the picture's top left: red above green, no blue.
    runLua(R"(
        image:setAnchorPoint(0, 0)
        eng.Director:getInstance():getRunningScene():addChild(image))");
    wait(16);
    // With the anchor and position at the origin, the crop covers 40 by 50 pixels. Heights count
    // from the bottom, so 40 lies in the red upper half, and x = 45 is already background.
    EXPECT_EQ(support::readPixel(10, 40), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(support::readPixel(10, 10), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(support::readPixel(45, 10), (Pixel{0, 0, 0, 255}));
}

// The row measures 40 * 2 = 80, while the image itself still reports 40. A new source keeps the
// scale 2,3, but once y is back at 1 the next source resets x as well, giving 1,1. A source that
// can't be found leaves the old name and size in place.
TEST_F(Image, ItsSpriteCarriesTheScaleThatABoxCountsButNotTheContentSize) {
    EXPECT_EQ(runLua(R"(
        local image = QZImage:create('small.png')
        image:setScale(2)
        local row = QZHBox:create()
        row:addChild(image)
        local natural = image:getContentSize().width
        image:getSprite():setScaleY(3)
        image:setSource('big.png')
        local kept = image:getScaleX() .. ',' .. image:getScaleY() .. ' ' .. image:getContentSize().width
        image:getSprite():setScaleY(1)
        image:setSource('small.png')
        local reset = image:getScaleX() .. ',' .. image:getScaleY()
        image:setSource('missing.png')
        return row:getContentSize().width .. ' ' .. natural .. ' | ' .. kept .. ' | ' .. reset .. ' ' ..
            image:getSource() .. ' ' .. image:getContentSize().width)"),
              "80 40 | 2,3 80 | 1,1 small.png 40");
}

TEST_F(Image, TouchesBeginInsideTheSpriteEnlargedAlongItsShortSidesOnly) {
    struct Case {
        const char* file;
        eng::Point at;
        bool claimed;
    };
    // At a ratio of 1.5 a side of 40 reaches 30 from the centre instead of 20, so 170 is still
    // inside and 169 is not. A side of 80 is not enlarged: it begins at 160, which leaves 150
    // outside. For the tall picture the height keeps its range of 150 to 250.
    for (const Case& c : {Case{"small.png", {170, 200}, true}, Case{"small.png", {169, 200}, false},
                          Case{"big.png", {150, 200}, false}, Case{"big.png", {161, 200}, true},
                          // 40 wide and 100 high: enlarged across only, and not shifted along its height.
                          Case{"tall.png", {172, 245}, true}, Case{"tall.png", {200, 140}, false}}) {
        // Each case repeats the fixture's setup and teardown inside the pair that gtest runs
        // itself, so both have to bear two calls in a row.
        SetUp();
        eng::RefPtr<QZImage> image = QZImage::create(c.file);
        image->setPosition({200, 200});
        image->extendTouchBeginRect(1.5F);
        director->getRunningScene()->addChild(image.get());
        bool claimed = false;
        image->addTouchEventListener(image.get(),
                                     [&](QZUIComponent*, int type) { claimed = claimed || type == 0; });
        image->setTouchEnabled(true);
        tap(c.at.x, c.at.y);
        EXPECT_EQ(claimed, c.claimed) << c.file << " " << c.at.x << "," << c.at.y;
        TearDown();
    }
}

TEST_F(Image, AScrollViewAboveCutsOffTheTouchesOutsideWhatItShows) {
    eng::RefPtr<eng::ScrollView> view = eng::ScrollView::create({100, 100});
    view->setPosition({0, 0});
    director->getRunningScene()->addChild(view.get());
    eng::RefPtr<QZImage> image = QZImage::create("small.png");
    view->getContainer()->addChild(image.get());
    view->setContentOffset({0, 0});
    // The image is 40 wide and centred on the view's right edge, so half of it lies beyond what
    // the view shows. Of the two taps, one on each side, just one may be claimed.
    image->setPosition({100, 50});
    int claims = 0;
    image->addTouchEventListener(image.get(), [&](QZUIComponent*, int type) { claims += type == 0; });
    image->setTouchEnabled(true);
    const eng::Point centre = image->convertToWorldSpace({});
    tap(centre.x - 10, centre.y);
    tap(centre.x + 10, centre.y);
    EXPECT_EQ(claims, 1);
}

// The picture spans 160 to 240, so a release at 245 is outside until the ratio of 1.5 moves the
// edge to 260. Unlike for the beginning of a touch, a side of 80 is enlarged here. The recorded
// place counts from the sprite's lower left corner: 245 - 160 = 85 and 200 - 160 = 40.
TEST_F(Image, TouchEndsTakeTheirRatioOnBothAxesAndRecordWhereTheTouchLay) {
    runLua(R"(
        image = QZImage:create('big.png')
        image:setPosition(200, 200)
        eng.Director:getInstance():getRunningScene():addChild(image)
        image:registerScriptFunc(function() hear('tap') end))");
    press(235, 200);
    release(245, 200);
    EXPECT_EQ(heard(), "");
    runLua("image:extendTouchEndRect(1.5)");
    press(235, 200);
    release(245, 200);
    EXPECT_EQ(heard(), "tap ");
    EXPECT_EQ(runLua("local at = image:getTouchLocation() return at.x .. ',' .. at.y"), "85,40");
}

TEST_F(Image, EndsTellTapsLongPressesAndDoubleTapsApart) {
    runLua(R"(
        image = QZImage:create('small.png')
        image:setPosition(200, 200)
        eng.Director:getInstance():getRunningScene():addChild(image)
        image:registerScriptFunc(function() hear('tap') end)
        image:registerLongScriptFunc(function() hear('long') end)
        image:registerDoubleScriptFunc(function() hear('double') end)
        image:registerDataScriptFunc(function(map) hear(map.data) end, 'd'))");
    // A hold of 1000 ms is still a tap and 1001 ms is a long press. The data handler follows
    // whichever handler ran. The waits of 300 ms keep neighbouring touches from pairing up as a
    // double tap, which 150 ms allows.
    press(200, 200);
    wait(1000);
    release(200, 200);
    wait(300);
    press(200, 200);
    wait(1001);
    release(200, 200);
    EXPECT_EQ(heard(), "tap d long d ");

    wait(300);
    tap(200, 200);
    wait(150);
    tap(200, 200);
    EXPECT_EQ(heard(), "tap d double d ");

    // A second end too far from its start completes nothing, and the next tap is an ordinary one.
    wait(300);
    tap(200, 200);
    wait(100);
    press(200, 200);
    release(200, 230);
    wait(50);
    // This tap ends 150 ms after the first one, close enough for a double tap, but the slipped
    // touch between them has used up the pending pair.
    tap(200, 200);
    EXPECT_EQ(heard(), "tap d tap d ");

    // A slip arms nothing: the tap right after it is a tap.
    wait(300);
    press(200, 200);
    release(200, 230);
    tap(200, 200);
    EXPECT_EQ(heard(), "tap d ");

    runLua("image:unregisterDoubleScriptFunc()");
    wait(300);
    tap(200, 200);
    wait(150);
    tap(200, 200);
    // Without its handler the second tap still counts as a double tap: the data handler runs, but
    // the tap handler does not step in.
    EXPECT_EQ(heard(), "tap d d ");
}

TEST_F(Image, AHandlerThatDestroysItsImageEndsTheTouchSafely) {
    runLua(R"(
        local image = QZImage:create('small.png')
        eng.Director:getInstance():getRunningScene():addChild(image)
        image:setPosition(100, 100)
        image:registerScriptFunc(function()
            image:removeFromParent()
            image = nil
            collectgarbage()
        end)
        image:registerDataScriptFunc(function(map) hear(map.data) end, 'after'))");
    tap(100, 100);
    // References may still wait in the autorelease pool, so it is drained before the listeners are
    // counted.
    eng::drainAutoreleasePool();
    EXPECT_EQ(heard(), "after ");
    EXPECT_EQ(events->getTouchListenerCount(), 0);
}

TEST_F(Image, AnImageMadeByNewIsSafeToCall) {
    // The sprite and the flag are read before setImageSize, since that call gives the image
    // something to measure. It is then 2 wide like the image of an empty path, and 10 / 2 makes
    // the scale 5, with no trace of the earlier 2.
    EXPECT_EQ(runLua(R"(
        local bare = QZImage:new()
        bare:setScale(2)
        bare:setFlip(true, false)
        bare:setDiscolored(true)
        bare:setColor({r = 1, g = 2, b = 3})
        bare:registerDoubleScriptFunc(function() end)
        bare:unregisterDataScriprFunc()
        local before = tostring(bare:getSprite()) .. ' ' .. tostring(bare:getDiscolored())
        bare:setImageSize({width = 10, height = 10})
        return before .. ' ' .. bare:getScaleX() .. ' ' .. bare:getContentSize().width)"),
              "nil false 5 2");
}

} // namespace
