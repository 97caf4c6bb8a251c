/*
 * Checks a control that follows fingers with a particle emitter and a tapering ribbon for each,
 * and tells Lua handlers when a touch begins, moves or ends. The fixture writes a small particle
 * file to a temporary folder, creates the control from it in a script and keeps the C++ object
 * beside the Lua global. Tests send touches with `down`, `move` and `up`, which act at once.
 * Ribbons shrink only as the director's loop runs, so a trail built between frames keeps its full
 * length.
 */
#include "ui/core/qz_touch_control.h"

#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using support::runLua;

class TouchControl : public support::WithGLPrograms<support::TouchScene> {
protected:
    void SetUp() override {
        TouchScene::SetUp();
        eng::FileUtils::getInstance()->reset();
        // The folder has to be the package path, and the file written, before the script creates
        // the control by the bare file name.
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
        folder.write("sparks.json", R"({"emissionRate": 50, "life": 0.5})");
        runLua(R"(
            heard = ''
            control = QZTouchControl:create('sparks.json')
            eng.Director:getInstance():getRunningScene():addChild(control)
            local function hear(phase)
                return function(map)
                    heard = heard .. phase .. map.id .. ':' .. map.touchX .. ',' .. map.touchY ..
                        (map.self == control and ' ' or '? ')
                end
            end
            control:registerTouchBeganHandler(hear('b'))
            control:registerTouchMovedHandler(hear('m'))
            control:registerTouchEndedHandler(hear('e')))");
        // The control was added last, so it is the scene's last child. The reference keeps it
        // usable from C++ whatever Lua does with its own.
        control = eng::RefPtr<QZTouchControl>(
            dynamic_cast<QZTouchControl*>(director->getRunningScene()->getChildren().back().get()));
        ASSERT_NE(control, nullptr);
    }
    void TearDown() override {
        runLua("control = nil heard = nil");
        // Both references go before the scene is taken down. The texture cache and file paths are
        // shared by the whole process, so they are reset too, while the folder still exists.
        control = nullptr;
        TouchScene::TearDown();
        eng::TextureCache::destroyInstance();
        eng::FileUtils::getInstance()->reset();
    }
    // Empties the log after reading it, so a second call gives only what came in between.
    static std::string heard() {
        std::string text = runLua("return heard");
        runLua("heard = ''");
        return text;
    }
    static void down(int id, float x, float y) { touch(&GLView::handleTouchesBegin, id, x, y); }
    static void move(int id, float x, float y) { touch(&GLView::handleTouchesMove, id, x, y); }
    static void up(int id, float x, float y) { touch(&GLView::handleTouchesEnd, id, x, y); }

    support::TemporaryFolder folder;
    eng::RefPtr<QZTouchControl> control;
};

TEST_F(TouchControl, EachPhaseOfEachFingerReachesItsHandlerInWholePoints) {
    down(0, 100.9F, 50.2F);
    move(0, 120.5F, 50.2F);
    up(0, 120.5F, 60.7F);
    // Fractions are cut off, not rounded: 100.9 arrives as 100 and 60.7 as 60.
    EXPECT_EQ(heard(), "b0:100,50 m0:120,50 e0:120,60 ");
}

TEST_F(TouchControl, TheEndedHandlerRunsWhileTheFingersEmitterStillEmits) {
    // Replaces the fixture's ended handler, so the log shows the emitter's state where 'e0' would
    // stand. Lua counts children from 1.
    runLua(R"(
        control:registerTouchEndedHandler(function(map)
            heard = heard .. tostring(map.self:getChildren()[1]:isActive())
        end))");
    down(0, 10, 10);
    up(0, 10, 10);
    EXPECT_EQ(heard(), "b0:10,10 true");
    EXPECT_FALSE(control->getParticleSystem(0)->isActive());
    EXPECT_FALSE(control->isFingerDown(0));
}

TEST_F(TouchControl, AFingerLeavesATrailOfStepsOfFivePointsAtMost16Long) {
    down(0, 10, 10);
    move(0, 13, 10);
    // 3 points are too short a step for the trail, though the emitter already follows. The next
    // move ends at 15, which is 5 from the last stored point, 10, and just enough.
    EXPECT_EQ(control->getTrail(0).size(), 1U);
    EXPECT_TRUE(control->getParticleSystem(0)->isVisible());
    EXPECT_EQ(control->getParticleSystem(0)->getPosition(), (eng::Point{13, 10}));
    move(0, 15, 10);
    EXPECT_EQ(control->getTrail(0).size(), 2U);
    for (int step = 1; step <= 30; ++step) {
        move(0, 15 + 6.0F * static_cast<float>(step), 10);
    }
    const std::vector<eng::Point> trail = control->getTrail(0);
    ASSERT_EQ(trail.size(), 16U);
    // New points go to the back and the oldest drop off the front: the finger ends at 15 + 30 * 6
    // = 195, and 15 steps of 6 before that is 105.
    EXPECT_EQ(trail.back(), (eng::Point{195, 10}));
    EXPECT_EQ(trail.front(), (eng::Point{105, 10}));
    EXPECT_TRUE(control->getParticleSystem(0)->isActive());
}

TEST_F(TouchControl, AFingerHeldStillShrinksItsRibbonEverySecondFrameToTwoPoints) {
    down(0, 10, 10);
    for (int step = 1; step <= 9; ++step) {
        move(0, 10 + 10.0F * static_cast<float>(step), 10);
    }
    ASSERT_EQ(control->getTrail(0).size(), 10U);
    ASSERT_FALSE(control->line(0).empty());
    for (int frame = 0; frame < 4; ++frame) {
        director->mainLoop(std::chrono::milliseconds(16));
    }
    // Four frames took two points, one in every second frame. The six left above the minimum need
    // 12 frames, so the 40 below show that shrinking stops at two, too few for a ribbon.
    EXPECT_EQ(control->getTrail(0).size(), 8U);
    for (int frame = 0; frame < 40; ++frame) {
        director->mainLoop(std::chrono::milliseconds(16));
    }
    EXPECT_EQ(control->getTrail(0).size(), 2U);
    EXPECT_TRUE(control->line(0).empty());
}

TEST_F(TouchControl, TheRibbonTapersFromTheTipToTheOldestPoint) {
    down(0, 100, 100);
    for (int step = 1; step <= 4; ++step) {
        move(0, 100 + 20.0F * static_cast<float>(step), 100);
    }
    // Five points along +x: the tip 10 past the last, edges 3 then 1.5 clamped to 3 ... away.
    const std::vector<eng::Point> triangles = control->line(0);
    ASSERT_EQ(triangles.size(), 6U + 12U * 3U);
    // The last touch was at 180, so the tip lies 10 ahead in the direction of travel.
    EXPECT_EQ(triangles[0], (eng::Point{190, 100}));
    float highest = 0;
    for (const eng::Point& point : triangles) {
        highest = std::max(highest, point.y);
    }
    EXPECT_FLOAT_EQ(highest, 103);
    // Gives the first point moved sideways by the width, square to the line between the two: from
    // (0, 0) towards (10, 0), the right-hand side is down, hence -2.
    EXPECT_EQ(QZTouchControl::triangle({10, 0}, {0, 0}, 2), (eng::Point{10, -2}));
}

TEST_F(TouchControl, TwoFingersDrawTwoRibbonsAndLiftingOneRemovesOnlyItsOwn) {
    down(0, 10, 10);
    down(1, 10, 200);
    for (int step = 1; step <= 5; ++step) {
        move(0, 10 + 10.0F * static_cast<float>(step), 10);
        move(1, 10 + 10.0F * static_cast<float>(step), 200);
    }
    EXPECT_TRUE(control->isFingerDown(0) && control->isFingerDown(1));
    up(1, 60, 200);
    EXPECT_TRUE(control->isFingerDown(0));
    EXPECT_FALSE(control->isFingerDown(1));
    EXPECT_FALSE(control->getParticleSystem(1)->isActive());
    EXPECT_TRUE(control->getParticleSystem(0)->isActive());
    // The frame has to run before its batches can be read. It may also shrink the trail, but
    // finger 0 has six points, enough to leave a ribbon. The difference of one below holds only if
    // the particles draw alike in both frames.
    director->mainLoop(std::chrono::milliseconds(16));
    // One ribbon, one call, besides the particles.
    const long calls = director->getRenderer()->getDrawnBatches();
    up(0, 60, 10);
    director->mainLoop(std::chrono::milliseconds(16));
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), calls - 1);
}

TEST_F(TouchControl, ACancelledTouchStopsItsEmitterAndItsRibbon) {
    down(0, 10, 10);
    move(0, 30, 10);
    ASSERT_TRUE(control->getParticleSystem(0)->isActive());
    touch(&GLView::handleTouchesCancel, 0, 30, 10);
    EXPECT_FALSE(control->getParticleSystem(0)->isActive());
    EXPECT_FALSE(control->isFingerDown(0));
    // A cancel calls no ended handler, so a script cannot count on one 'e' for each 'b'.
    EXPECT_EQ(heard(), "b0:10,10 m0:30,10 ");
}

TEST_F(TouchControl, AnUnreadableParticleFileMakesNoControl) {
    // The second nil shows that scripts have no `new` here, so they cannot get a control without a
    // particle file.
    EXPECT_EQ(
        runLua(
            "return tostring(QZTouchControl:create('missing.json')) .. ' ' .. tostring(QZTouchControl.new)"),
        "nil nil");
    EXPECT_EQ(QZTouchControl::create(nullptr), nullptr);
    // Nested deeper than any stack holds when read recursively.
    folder.write("deep.json", std::string(500'000, '[') + std::string(500'000, ']'));
    EXPECT_EQ(runLua("return tostring(QZTouchControl:create('deep.json'))"), "nil");
}

} // namespace
