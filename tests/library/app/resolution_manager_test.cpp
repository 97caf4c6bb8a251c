/*
 * Checks how a virtual width set by a script is turned into a height, a centre and edges that fit
 * the shape of the real screen. screen() gives the Director a view of a chosen size, and
 * layoutFor() then sets the width and reads the results through the Lua binding. The manager and
 * the Director are shared instances, so a layout stays in force until a later width replaces it.
 */
#include "app/resolution_manager.h"

#include "engine/core/director.h"
#include "engine/render/gl_view.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

struct ResolutionManagerTest : testing::Test {
    static void screen(float width, float height) {
        eng::GLView::getInstance()->setFrameSize({width, height});
        eng::Director::getInstance()->setGLView(eng::GLView::getInstance());
    }

    // The size, centre and edges that a script sees, after it sets the width.
    static std::string layoutFor(const std::string& width) {
        // The width is pasted in as Lua source, so a caller can pass an expression such as 0/0.
        return runLua(
            "local r = ResolutionManager:getInstance() r:setVirtualScreenWidth(" + width +
            ") local s, c = r:getScreenSize(), r:getCenter() "
            "return string.format('%.1f %.1f (%.1f %.1f) %g %g %g %g', s.width, s.height, c.x, c.y, "
            "r:getTop(), r:getRight(), r:getBottom(), r:getLeft())");
    }
};

TEST_F(ResolutionManagerTest, TheHeightFollowsTheShapeOfTheScreen) {
    // Has to run before any call of screen(): the view set there stays with the Director, and the
    // fixture does not take it away.
    EXPECT_EQ(layoutFor("1"), "0.0 0.0 (0.0 0.0) 0 0 0 0") << "without a screen";
    screen(1920, 1080);
    testing::internal::CaptureStderr();
    // The height is 960 * 1080 / 1920 = 540. Top and right are the last positions inside the area,
    // 540 - 1 and 960 - 1.
    EXPECT_EQ(layoutFor("960"), "960.0 540.0 (480.0 270.0) 539 959 0 0");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "E/Quazel: Virtual width: 960.00, Virtual height: 540.00\n"
              "E/Quazel: center x: 480.00, center y: 270.00\n"
              "E/Quazel: top: 539.00, right: 959.00, bottom: 0.00, left: 0.00\n");
    EXPECT_EQ(eng::Director::getInstance()->getWinSize().height, 540);

    screen(2340, 1080);
    // Here 1136 * 1080 / 2340 = 524.308, which is not rounded to whole units: the top is 523.308.
    EXPECT_EQ(layoutFor("1136"), "1136.0 524.3 (568.0 262.2) 523.308 1135 0 0");
}

TEST_F(ResolutionManagerTest, AWidthThatGivesNoSizeChangesNothing) {
    screen(1920, 1080);
    layoutFor("960");
    // 0/0 is not a number, and a comparison such as "width <= 0" is false for it, so it needs a
    // case of its own.
    for (const char* width : {"0", "-10", "0/0"}) {
        EXPECT_EQ(layoutFor(width), "960.0 540.0 (480.0 270.0) 539 959 0 0") << width;
    }
}

} // namespace
