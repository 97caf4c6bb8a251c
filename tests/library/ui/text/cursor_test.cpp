/*
 * These tests check the text cursor by what it draws, how it blinks and how it answers scripts.
 * The drawing tests render one cursor through the fixture's own renderer and read the pixels back,
 * mostly as the box around the red ones. The blink test instead adds the cursor to the running
 * scene and steps the director by fixed times. The script test hands a cursor to Lua as a global,
 * which the fixture clears after each test.
 */
#include "ui/text/cursor.h"

#include "engine/render/gl_program.h"
#include "engine/script/lua_convert.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

using support::runLua;

class CursorTest : public support::WithGLPrograms<support::TouchScene> {
protected:
    void TearDown() override {
        // The script engine is a single instance, so a global left set would keep its hold on the
        // cursor past the test. Clearing it and collecting at once releases the cursor before the
        // scene is torn down.
        runLua("cursor = nil collectgarbage()");
        TouchScene::TearDown();
    }

    static eng::RefPtr<Cursor> line() {
        auto cursor = eng::makeRef<Cursor>();
        // A failed init is recorded here but doesn't stop the test. The ASSERT form would not
        // compile, as it can only be used in functions that return void.
        EXPECT_TRUE(cursor->init());
        cursor->setPosition({32, 32});
        return cursor;
    }
    void draw(eng::Node* node) {
        const int side = support::kGLSurfaceSide;
        glViewport(0, 0, side, side);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.setProjection(eng::Renderer::orthographic({side, side}));
        // Visiting hands the node's drawing to the renderer, and render then carries it out, so
        // pixels are only worth reading after both calls.
        node->visit(renderer, {}, true);
        renderer.render();
    }
    // The columns and rows of the red pixels.
    static eng::Rect redPixels() {
        // The bounds start beyond the opposite edges, so the first red pixel sets all four. If
        // none is found, right stays at -1 and the result is the empty rect.
        int left = 64;
        int right = -1;
        int bottom = 64;
        int top = -1;
        for (int y = 0; y < support::kGLSurfaceSide; ++y) {
            for (int x = 0; x < support::kGLSurfaceSide; ++x) {
                const auto pixel = support::readPixel(x, y);
                if (pixel[0] > 200 && pixel[1] < 50 && pixel[2] < 50) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
            }
        }
        // Both end pixels count, hence the added 1: red columns 31 to 33 give an origin of 31 and
        // a width of 3.
        return right < 0
                   ? eng::Rect{}
                   : eng::Rect{{1.0F * left, 1.0F * bottom}, {1.0F + right - left, 1.0F + top - bottom}};
    }

    eng::Renderer renderer;
};

TEST_F(CursorTest, ALineCursorDrawsARedLineCentredOnItsPosition) {
    const auto cursor = line();
    draw(cursor.get());
    const eng::Rect red = redPixels();
    EXPECT_NEAR(red.size.height, 20, 1);
    EXPECT_NEAR(red.size.width, 3, 1);
    EXPECT_NEAR(red.origin.x + red.size.width / 2, 32, 1.5);
    EXPECT_NEAR(red.origin.y + red.size.height / 2, 32, 1);

    cursor->setHeight(10);
    cursor->setCursorColor({0, 0, 255, 255});
    draw(cursor.get());
    EXPECT_EQ(redPixels(), eng::Rect{});
    // Ten units centred on 32 reach from 27 to 37, so row 36 is blue and row 40 isn't. At the
    // former height of 20 the line would have reached 42 and covered row 40 too.
    EXPECT_EQ(support::readPixel(32, 36)[2], 255);
    EXPECT_NE(support::readPixel(32, 40)[2], 255);
}

TEST_F(CursorTest, APictureCursorDrawsNoLine) {
    const eng::RefPtr<Cursor> cursor(Cursor::create(""));
    ASSERT_NE(cursor, nullptr);
    EXPECT_FALSE(cursor->isLineMode());
    cursor->setPosition({32, 32});
    draw(cursor.get());
    EXPECT_EQ(redPixels(), eng::Rect{});
}

TEST_F(CursorTest, ItBlinksOnceASecondWithOneBlinkAction) {
    const auto cursor = line();
    director->getRunningScene()->addChild(cursor.get());
    cursor->setBlinkInterval(0.5F);
    // The interval read back is the one that init started.
    EXPECT_EQ(cursor->getBlinkInterval(), 1);
    cursor->setBlinkInterval(1);
    EXPECT_EQ(cursor->getNumberOfRunningActions(), 1);
    EXPECT_NE(cursor->getActionByTag(Cursor::kBlinkTag), nullptr);
    EXPECT_EQ(cursor->getBlinkInterval(), 1);
    int changes = 0;
    bool visible = cursor->isVisible();
    // Hidden, then shown, in each second; 2.95 seconds are short of the next change.
    for (int frame = 0; frame < 59; ++frame) {
        director->mainLoop(std::chrono::milliseconds(50));
        // Each frame is compared with the one before, so a change counts once however many frames
        // the new state lasts. Two changes in each of the three seconds begun make 6.
        changes += cursor->isVisible() != visible;
        visible = cursor->isVisible();
    }
    EXPECT_EQ(changes, 6);
}

// Scripts see the cursor as a picture; on a line cursor, which has none, the picture's operations are
// harmless and it still draws its line.
TEST_F(CursorTest, PictureOperationsOnALineCursorAreHarmless) {
    const auto cursor = line();
    lua_State* state = eng::LuaEngine::getInstance()->getMainState();
    eng::push(state, cursor.get());
    lua_setglobal(state, "cursor");
    // The three results are read before any setter runs, so they are the values a line cursor
    // starts with: no sprite, a scale of 1 and not discolored.
    EXPECT_EQ(runLua(R"(
        local results = {tostring(cursor:getSprite()), cursor:getScale(), tostring(cursor:getDiscolored())}
        cursor:setScale(2) cursor:setFlip(true, true) cursor:setFlipX(false) cursor:setColor({r = 1, g = 2, b = 3})
        cursor:setDiscolored(true) cursor:setAnchorPoint(0, 0) cursor:setMaintainAspectRatio(false)
        cursor:setScaleContent(true, true) cursor:getColor() cursor:getTouchLocation()
        cursor:extendTouchBeginRect(2) cursor:setTapEnabled(true)
        return table.concat(results, '|')
    )"),
              "nil|1|false");
    draw(cursor.get());
    // The height is still 20 although the script set a scale of 2, so the scale doesn't reach the
    // line.
    EXPECT_NEAR(redPixels().size.height, 20, 1);
}

} // namespace
