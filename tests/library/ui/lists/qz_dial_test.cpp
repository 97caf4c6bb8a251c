#include "ui/lists/qz_dial.h"

#include "engine/core/ref.h"
#include "engine/files/file_utils.h"
#include "engine/input/touch.h"
#include "engine/scene/sprite_frame.h"
#include "engine/script/lua_convert.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <string>

namespace {

using support::runLua;

constexpr float kPi = 3.14159265F;

// Dials whose disc of radius 100 has its centre at (240, 160) on the screen, in a clip of 200 x 200 around
// it, known to Lua as `dial`, whose handlers append "control " and "page " to `calls`.
class Dial : public support::TouchScene {
protected:
    void SetUp() override {
        support::useGLContext();
        TouchScene::SetUp();
    }
    void TearDown() override {
        runLua("dial = nil calls = nil collectgarbage()");
        TouchScene::TearDown();
    }
    QZDial* place(QZDial* dial) {
        EXPECT_NE(dial, nullptr);
        dial->setTag(5);
        director->getRunningScene()->addChild(dial);
        dial->setPosition({240, 160});
        runLua(R"(
            calls = ''
            dial = tolua.cast(eng.Director:getInstance():getRunningScene():getChildByTag(5), 'QZDial')
            dial:registerTouchControlScriptFunc(function(map)
                assert(map.self == dial)
                calls = calls .. 'control '
            end)
            dial:registerPageChangeScriptFunc(function(map) calls = calls .. 'page ' end))");
        return dial;
    }
    QZDial* fourCells() { return place(QZDial::create({200, 200}, {240, 160}, 100, 4)); }
    // A point on the ring at 80 from the centre, the angle in degrees clockwise from the top.
    static eng::Point ring(float degrees) {
        const float angle = degrees * kPi / 180;
        return {240 + 80 * std::sin(angle), 160 + 80 * std::cos(angle)};
    }
    // A drag along the ring, in steps of 10 degrees.
    static void drag(float from, float to, bool lift = true) {
        const eng::Point start = ring(from);
        touch(&GLView::handleTouchesBegin, 0, start.x, start.y);
        const float step = to > from ? 10 : -10;
        for (float at = from + step; step > 0 ? at <= to : at >= to; at += step) {
            const eng::Point now = ring(at);
            touch(&GLView::handleTouchesMove, 0, now.x, now.y);
        }
        if (lift) {
            const eng::Point end = ring(to);
            touch(&GLView::handleTouchesEnd, 0, end.x, end.y);
        }
    }
    void frames(int count) const {
        for (int frame = 0; frame < count; ++frame) {
            director->mainLoop(std::chrono::milliseconds(100));
        }
    }
    static std::string calls() { return runLua("return calls"); }
    // A wheel of that many plain children on the disc.
    static eng::Node* wheelOn(QZDial* dial, int items) {
        eng::Node* wheel = dial->createWheelContainer();
        for (int item = 0; item < items; ++item) {
            wheel->addChild(eng::Node::create());
        }
        dial->addObject(wheel);
        return wheel;
    }
};

TEST_F(Dial, ADragTurnsTheDiscAndTheReleaseSnapsItToTheNearestCell) {
    QZDial* dial = fourCells();
    eng::Layer* disc = dial->getContainerNode();
    EXPECT_EQ(disc->getParent(), dial->getScissor());
    EXPECT_EQ(disc->getContentSize(), (eng::Size{200, 200}));
    EXPECT_EQ(disc->convertToWorldSpace({100, 100}), (eng::Point{240, 160}));

    drag(0, 30, false);
    EXPECT_NEAR(disc->getRotation(), 30, 0.01);
    touch(&GLView::handleTouchesEnd, 0, ring(30).x, ring(30).y);
    frames(4);
    EXPECT_NEAR(disc->getRotation(), 0, 0.01);
    EXPECT_EQ(calls(), "control ");

    // Past half a cell it goes on to the next one, and tells of the page.
    drag(0, 60);
    frames(4);
    EXPECT_NEAR(disc->getRotation(), 90, 0.01);
    EXPECT_EQ(calls(), "control control page ");
    EXPECT_EQ(dial->getCurrentPage(), 0); // circulating, with no arc
}

TEST_F(Dial, ADragShorterThanTheMoveAngleNeitherTurnsNorSnaps) {
    QZDial* dial = place(QZDial::create({200, 200}, {240, 160}, 100, 4, 0, 360, 25));
    // Moves count whole degrees from the press while the disc stands: 20 at once is too few.
    touch(&GLView::handleTouchesBegin, 0, ring(0).x, ring(0).y);
    touch(&GLView::handleTouchesMove, 0, ring(20).x, ring(20).y);
    touch(&GLView::handleTouchesEnd, 0, ring(20).x, ring(20).y);
    EXPECT_EQ(dial->getContainerNode()->getRotation(), 0);
    EXPECT_EQ(dial->getContainerNode()->getNumberOfRunningActions(), 0);
    drag(0, 40, false);
    EXPECT_GT(dial->getContainerNode()->getRotation(), 0);
    // A move off the ring releases, and so does every further one.
    touch(&GLView::handleTouchesMove, 0, 240, 270);
    touch(&GLView::handleTouchesMove, 0, 241, 270);
    EXPECT_EQ(calls(), "control control control ");
    touch(&GLView::handleTouchesEnd, 0, 241, 270);
}

TEST_F(Dial, TheRingAndTheAllowedRotationIncludeTheirEnds) {
    QZDial* dial = place(QZDial::create({200, 200}, {240, 160}, 100, 4, -30, 90, 0));
    dial->setInnerDiameter(40);
    struct Case {
        eng::Point point;
        bool inside;
    };
    for (const Case& tried :
         {Case{{100, 0}, true}, Case{{100, 60}, true}, Case{{100, 61}, false}, Case{{100, 140}, true},
          Case{{100, 100}, false}, Case{{0, 100}, true}, Case{{201, 100}, false}}) {
        EXPECT_EQ(dial->isTouchInside(tried.point), tried.inside) << tried.point.x << "," << tried.point.y;
    }
    for (const auto& [rotation, allowed] : {std::pair{350.0F, true},
                                            {330.0F, true},
                                            {329.0F, false},
                                            {45.0F, true},
                                            {90.0F, true},
                                            {200.0F, false}}) {
        EXPECT_EQ(dial->isInEffectiveRotation(rotation), allowed) << rotation;
    }
    dial->setAnticlockwiseEffectiveRoundAngle(10);
    EXPECT_FALSE(dial->isInEffectiveRotation(5));
    EXPECT_TRUE(dial->isInEffectiveRotation(10));
}

TEST_F(Dial, TheRotationAngleDoesNotWrapAcrossTheRayBelowTheCentre) {
    QZDial* dial = fourCells();
    // The centre is (100, 100) in the clip's space: from just left of the ray below it to just right.
    EXPECT_NEAR(dial->calRotationAngle({101, 0}, {99, 0}), 360 - 2 * std::atan(0.01F) * 180 / kPi, 0.01);
    EXPECT_TRUE(dial->isClockwise());
    EXPECT_NEAR(dial->calRotationAngle({100, 200}, {200, 100}), -90, 0.01);
    EXPECT_FALSE(dial->isClockwise());
}

TEST_F(Dial, PagesOfANonCirculatingDialFollowItsArc) {
    QZDial* dial = fourCells();
    dial->setIsCirculation(false);
    dial->setCurrentPage(1, false);
    EXPECT_EQ(calls(), ""); // no arc yet
    eng::Node* cells = eng::Node::create();
    for (int cell = 0; cell < 4; ++cell) {
        cells->addChild(eng::Node::create());
    }
    dial->addObject(cells);
    dial->rankChildren(cells, 80, 0, 360, {});
    // θ = 45 degrees for the first, from the circle's left through its top.
    const eng::Point first = cells->getChildren()[0]->getPosition();
    EXPECT_NEAR(first.x, 100 - 80 * std::cos(kPi / 4), 0.01);
    EXPECT_NEAR(first.y, 100 + 80 * std::sin(kPi / 4), 0.01);

    dial->setCurrentPage(3, false);
    EXPECT_EQ(dial->getContainerNode()->getRotation(), 90);
    EXPECT_EQ(dial->getCurrentPage(), 3);
    EXPECT_EQ(calls(), "page ");
    dial->setCurrentPage(4, false);
    dial->setCurrentPage(-1, false);
    EXPECT_EQ(calls(), "page ");
    dial->setCurrentPage(1, true);
    frames(4);
    EXPECT_EQ(dial->getContainerNode()->getRotation(), 270);
    EXPECT_EQ(calls(), "page page ");
}

TEST_F(Dial, ADragThatBeganOnAComponentOnTheDiscTurnsItOncePastTheThreshold) {
    QZDial* dial = fourCells();
    QZUIComponent* button = QZUIComponent::create();
    button->setContentSize({40, 40});
    button->setIgnoreAnchorPointForPosition(false);
    button->setAnchorPoint({0.5F, 0.5F});
    button->setPosition(100, 180);
    button->setTouchEnabled(true);
    dial->addObject(button);
    // The button lies at the top of the disc, around (240, 240), and claims the touch there.
    touch(&GLView::handleTouchesBegin, 0, 240, 240);
    touch(&GLView::handleTouchesMove, 0, 244, 240);
    EXPECT_EQ(dial->getContainerNode()->getRotation(), 0) << "a move of 4 points is the button's own";
    const eng::Point further = ring(40);
    touch(&GLView::handleTouchesMove, 0, further.x, further.y);
    EXPECT_NEAR(dial->getContainerNode()->getRotation(), 40, 0.01);
    touch(&GLView::handleTouchesEnd, 0, further.x, further.y);
    EXPECT_EQ(calls(), "control ");
}

TEST_F(Dial, WheelsShowAWindowOfPositionsCountingBackFromTheLastChild) {
    QZDial* dial = fourCells();
    eng::Node* wheel = wheelOn(dial, 6);
    dial->rankWheelChildren(wheel, 80, 0, 360, -2, 1);
    std::string shown;
    for (const auto& child : wheel->getChildren()) {
        shown += child->isVisible() ? '1' : '0';
    }
    EXPECT_EQ(shown, "110011");
    // Position -1 lies one step of 60 degrees before position 0, at θ = -30.
    const eng::Point last = wheel->getChildren()[5]->getPosition();
    EXPECT_NEAR(last.x, 100 - 80 * std::cos(-kPi / 6), 0.01);
    EXPECT_NEAR(last.y, 100 + 80 * std::sin(-kPi / 6), 0.01);
    ASSERT_EQ(dial->getWheels().size(), 1U);
    EXPECT_EQ(dial->getWheels()[0].first, -2);
    EXPECT_EQ(dial->getWheels()[0].step, 60);

    // A window that reaches far back places each child once, and at once.
    dial->rankWheelChildren(wheel, 80, 0, 360, INT_MIN + 1, -1);
    EXPECT_EQ(wheel->getChildren()[5]->getPosition().x, last.x);
    // A drag in wheel mode slides the window and snaps to a quarter turn.
    dial->rankWheelChildren(wheel, 80, 0, 360, 0, 3);
    drag(0, 70);
    EXPECT_EQ(dial->getWheelAngle(), 90);
    EXPECT_LT(dial->getWheels()[0].first, 0);
}

TEST_F(Dial, ZeroRadiiCellsAndStepsEndInTheValuesOfItsIntegerRules) {
    // No cell, cells too many for a whole degree, a radius of 0, and wheels without children: none of
    // them divides by zero, and what is not a number counts as 0.
    QZDial* none = place(QZDial::create({200, 200}, {240, 160}, 100));
    none->getContainerNode()->setRotation(30);
    none->rebound();
    none->setCurrentPage(0, false);
    EXPECT_EQ(none->getCurrentPage(), 0);
    none->setScrollPointStyle("dot.png", "dot.png", 80, 0, 360, {}, {});
    EXPECT_EQ(none->getScrollPointNode(), nullptr);

    // A picture of 2 x 2 for the dots.
    const support::TemporaryFolder folder;
    folder.write("dot.png", fixtures::png(2, 2, 4, std::string(16, '\xff')));
    eng::FileUtils::getInstance()->reset();
    eng::FileUtils::getInstance()->setPackagePath(folder.path());

    QZDial* many = place(QZDial::create({200, 200}, {240, 160}, 100, 400));
    many->setIsCirculation(false);
    many->getContainerNode()->setRotation(30);
    EXPECT_EQ(many->getCurrentPage(), 0);
    many->rebound();
    many->updateScrollPointStyle();
    many->setViewSize({1e20F, 1e20F});
    many->setScrollPointStyle("dot.png", "dot.png", 80, 0, 360, {}, {});
    // A view far larger than the clip asks for more dots than a ring holds: there are only so many.
    ASSERT_NE(many->getScrollPointNode(), nullptr);
    EXPECT_EQ(many->getScrollPointNode()->getChildrenCount(), 1000);
    EXPECT_EQ(many->getScrollPointNode()->getChildren()[0]->getTag(), 0);

    QZDial* flat = place(QZDial::create({200, 200}, {240, 160}, 0, 4, -30, 90, 0));
    flat->setScrollPointStyle("dot.png", "dot.png", 0, 0, 360, {}, {});
    flat->updateScrollPointStyle();
    eng::Node* empty = flat->createWheelContainer();
    flat->rankWheelChildren(empty, 80, 0, 360, -3, 3);
    flat->setReboundAngle(0);
    flat->rebound();
    flat->updateDial(0);
    EXPECT_EQ(flat->getWheelAngle(), 0);
    EXPECT_EQ(flat->getCurrentPage(), 0);
    eng::FileUtils::getInstance()->reset();
}

TEST_F(Dial, NumbersBeyondEveryRangeEndInDefinedResults) {
    // A remainder by -1 of the least 64-bit integer traps.
    QZDial* backwards = fourCells();
    backwards->setCellsNum(-1);
    backwards->setIsCirculation(false);
    backwards->getContainerNode()->setRotation(-1e30F);
    EXPECT_EQ(backwards->getCurrentPage(), 0);
    backwards->removeFromParent();

    // A snap of a disc turned beyond every integer keeps it where it is.
    QZDial* far = fourCells();
    far->getContainerNode()->setRotation(1e30F);
    far->rebound();
    frames(4);
    EXPECT_NEAR(far->getContainerNode()->getRotation() / 1e30F, 1, 1e-5);

    // Dots read from such a turn, and pages of an arc beyond every integer.
    far->setScrollPointStyle("dot.png", "dot.png", 80, 0, 360, {}, {});
    ASSERT_NE(far->getScrollPointNode(), nullptr);
    far->removeFromParent();
    QZDial* wide = fourCells();
    eng::Node* cells = eng::Node::create();
    cells->addChild(eng::Node::create());
    wide->addObject(cells);
    wide->rankChildren(cells, 80, 0, 1e30F, {});
    wide->setCurrentPage(5, false);
    EXPECT_EQ(wide->getContainerNode()->getRotation(), 0);
    EXPECT_EQ(calls(), "page ");
    wide->removeFromParent();

    // A wheel at -90 snapped to a tiny angle stays at -90.
    QZDial* dial = fourCells();
    eng::Node* wheel = wheelOn(dial, 6);
    dial->rankWheelChildren(wheel, 80, 0, 360, 0, 3);
    drag(0, -70);
    ASSERT_EQ(dial->getWheelAngle(), -90);
    dial->setReboundAngle(std::ldexp(1.0F, -100));
    dial->rebound();
    EXPECT_EQ(dial->getWheelAngle(), -90);
}

TEST_F(Dial, AWheelWithoutAStepCountsAsOneAtRest) {
    QZDial* dial = fourCells();
    wheelOn(dial, 3);
    // Its window slides once, at the press, as at the wheel angle 0; the turn moves it no further.
    drag(0, 60);
    frames(4);
    EXPECT_EQ(dial->getWheels()[0].first, -1);
    EXPECT_EQ(dial->getWheels()[0].last, -1);
}

TEST_F(Dial, KeepsTheNodesItIsGiven) {
    QZDial* dial = fourCells();
    dial->setScrollPointNode(eng::Node::create());
    eng::Node* upright = dial->createUnroundNode();
    eng::Node* group = dial->createUnroundContainer();
    group->addChild(eng::Node::create());
    eng::Node* wheel = dial->createWheelContainer();
    wheel->addChild(eng::Node::create());
    eng::drainAutoreleasePool();
    EXPECT_EQ(dial->getScrollPointNode()->getChildrenCount(), 0);
    dial->getContainerNode()->setRotation(30);
    frames(1);
    EXPECT_EQ(upright->getRotation(), 330);
    EXPECT_EQ(group->getRotation(), 0);
    EXPECT_EQ(group->getChildren()[0]->getRotation(), 330);
    dial->rankWheelChildren(wheel, 80, 0, 360, 0, 0);
    dial->updateDial(0);
    EXPECT_TRUE(wheel->getChildren()[0]->isVisible());
}

TEST_F(Dial, ItsTurnsOfTheDiscEndWithIt) {
    eng::RefPtr<eng::Layer> disc;
    {
        const eng::RefPtr<QZDial> dial(fourCells());
        disc = eng::RefPtr(dial->getContainerNode());
        eng::Node* cells = eng::Node::create();
        cells->addChild(eng::Node::create());
        dial->rankChildren(cells, 80, 0, 360, {});
        dial->setIsCirculation(false);
        dial->setCurrentPage(1, true);
        dial->setCurrentPage(2, true);
        EXPECT_EQ(disc->getNumberOfRunningActions(), 2);
        dial->removeFromParent(false);
        runLua("dial = nil collectgarbage()");
        eng::drainAutoreleasePool();
    }
    EXPECT_EQ(disc->getNumberOfRunningActions(), 0);
    frames(4);
    EXPECT_EQ(calls(), "");
}

TEST_F(Dial, IsSafeToUseFromLuaWithoutInitAndWhenAHandlerDropsIt) {
    EXPECT_EQ(runLua(R"(
        local dial = QZDial:new()
        dial:setPosition(10, 20)
        dial:setPosition({ x = 1, y = 2 })
        dial:rebound()
        dial:updateAlign()
        dial:updateScrollPointStyle()
        dial:setCurrentPage(1, false)
        dial:rankChildren(eng.Node:create(), 10, 0, 90, { width = 0, height = 0 })
        dial:rankWheelChildren(eng.Node:create(), 10, 0, 90, -1, 1)
        dial:updateDial()
        dial:addObject(eng.Node:create(), 3)
        dial:saveUnMoveSpritePosition()
        dial:handleMoveLogic(nil)
        dial:setScrollPointStyle('a.png', 'b.png', 10, 0, 90, {}, {})
        return tostring(dial:getCurrentPage()) .. ' ' .. tostring(dial:isTouchInside({ x = 0, y = 0 })))"),
              "0 false");
    fourCells();
    runLua(R"(
        dial:registerTouchControlScriptFunc(function()
            dial:removeFromParent()
            dial = nil
            collectgarbage()
        end))");
    eng::drainAutoreleasePool();
    drag(0, 60);
    frames(4);
    EXPECT_EQ(runLua("return dial"), "nil");
}

TEST_F(Dial, ARecordOfAWheelIsPlacedFromLua) {
    QZDial* dial = fourCells();
    eng::Node* wheel = dial->createWheelContainer();
    for (int item = 0; item < 4; ++item) {
        wheel->addChild(eng::Node::create());
    }
    dial->rankWheelChildren(wheel, 50, 0, 360, 0, 3);
    lua_State* state = eng::LuaEngine::getInstance()->getMainState();
    eng::push(state, std::make_unique<WheelNodeData>(dial->getWheels()[0]));
    lua_setglobal(state, "record");
    EXPECT_EQ(
        runLua("dial:rankWheelChildByIndex(record, -1) record = nil return dial.rankWheelChildByIndex ~= "
               "dial.registerTouchControlScriptFunc"),
        "true");
    // Position -1 shows the last child, a quarter turn before position 0.
    const eng::Point last = wheel->getChildren()[3]->getPosition();
    EXPECT_NEAR(last.x, 100 - 50 * std::cos(-kPi / 4), 0.01);
    EXPECT_NEAR(last.y, 100 + 50 * std::sin(-kPi / 4), 0.01);
}

} // namespace
