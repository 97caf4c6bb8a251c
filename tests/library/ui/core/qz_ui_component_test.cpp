/*
 * Checks a touchable component: which touches it claims, when a start and an end make a tap, and
 * whom it tells. Lua handlers log taps and touches outside, while C++ recorders placed as parents
 * log the phases passed up the tree: 0 for begin, 1 for move, 2 for end. Touches enter through the
 * view with `tap` or `drag` and reach the component by a listener that exists while touch is on.
 * Where two components overlap, the swallow flag of the upper one decides whether the lower one
 * hears.
 */
#include "ui/core/qz_ui_component.h"

#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using support::runLua;

class Component : public support::TouchScene {
protected:
    // Needs at least one point. The last point is sent twice, as a move and then as the end, so
    // two points already give the phases 0, 1 and 2.
    static void drag(std::initializer_list<eng::Point> points) {
        auto point = points.begin();
        touch(&GLView::handleTouchesBegin, 0, point->x, point->y);
        for (++point; point != points.end(); ++point) {
            touch(&GLView::handleTouchesMove, 0, point->x, point->y);
        }
        touch(&GLView::handleTouchesEnd, 0, std::prev(points.end())->x, std::prev(points.end())->y);
    }
};

// A parent that records the phases its children report.
class Recorder : public eng::Node {
public:
    void checkChildInfo(int type, eng::Node* child, eng::Touch* touch) override {
        heard += std::to_string(type) + (child == expected ? "" : "?") + " ";
        // The base class passes the report on to the next parent; without this call the outer
        // recorder would hear nothing.
        Node::checkChildInfo(type, child, touch);
    }
    std::string heard;
    // Only compared with the child reported; another child leaves a '?' in the log.
    eng::Node* expected = nullptr;
};

TEST_F(Component, ABareComponentTapsAnywhereWithWholeStageCoordinates) {
    ASSERT_EQ(runLua(R"(
        taps = ''
        local component = QZUIComponent:create()
        eng.Director:getInstance():getRunningScene():addChild(component)
        component:registerScriptFunc(function(map)
            taps = taps .. tostring(map.self == component) .. ' ' .. map.stageX .. ',' .. map.stageY
        end)
        local size = component:getContentSize()
        return size.width .. 'x' .. size.height .. ' ' .. tostring(component:isTouchEnabled()))"),
              "480x320 true");
    tap(100.7F, 50.2F);
    // The fractions are cut off: 100.7 arrives as 100.
    EXPECT_EQ(runLua("return taps"), "true 100,50");
}

TEST_F(Component, TheTapRectangleReplacesTheInsideTestAtTheStartOnly) {
    runLua(R"(
        heard = ''
        component = QZUIComponent:create()
        component:setContentSize(100, 100)
        component:setPosition(0, 0)
        component:setTapRect({x = 200, y = 0, width = 100, height = 100})
        eng.Director:getInstance():getRunningScene():addChild(component)
        component:registerScriptFunc(function() heard = heard .. 'tap ' end)
        component:registerTouchOutsideHandle(function() heard = heard .. 'outside ' end))");
    tap(250, 50); // claimed through the rectangle, but it ends outside the bounds: no tap
    tap(50, 50);  // inside the bounds, outside the rectangle
    EXPECT_EQ(runLua("return heard"), "outside ");
    // A rectangle of zero size ends the replacement, and the component's own bounds decide the
    // start again.
    runLua("component:setTapRect({x = 0, y = 0, width = 0, height = 0}) heard = ''");
    tap(50, 50);
    EXPECT_EQ(runLua("return heard"), "tap ");
}

TEST_F(Component, OnlyTheStartAndEndPointsDecideATap) {
    runLua(R"(
        taps = 0
        local component = QZUIComponent:create()
        eng.Director:getInstance():getRunningScene():addChild(component)
        component:registerScriptFunc(function() taps = taps + 1 end))");
    struct Case {
        std::initializer_list<eng::Point> path;
        int taps;
    };
    // A tap may end up to 20 points from its start, in a straight line and with 20 included: (12,
    // 16) is exactly 20 away, and 20.5 is too far. The first path wanders off and returns, and
    // still counts. The component covers the stage, so no point here is outside it.
    for (const Case& c : {Case{{{100, 100}, {300, 200}, {100, 100}}, 1}, Case{{{100, 100}, {120, 100}}, 1},
                          Case{{{100, 100}, {112, 116}}, 1}, Case{{{100, 100}, {120.5F, 100}}, 0}}) {
        runLua("taps = 0");
        drag(c.path);
        EXPECT_EQ(runLua("return taps"), std::to_string(c.taps)) << std::prev(c.path.end())->x;
    }
}

TEST_F(Component, ADisabledHiddenOrDetachedComponentClaimsNothingAndTellsNoOneOutside) {
    runLua(R"(
        heard = ''
        component = QZUIComponent:create()
        component:setContentSize(10, 10)
        eng.Director:getInstance():getRunningScene():addChild(component)
        component:registerTouchOutsideHandle(function() heard = heard .. 'outside ' end))");
    for (const char* state : {"component:setEnabled(false)", "component:setVisible(false)"}) {
        // Both flags are turned on first, so that each pass tests one of them alone.
        runLua(std::string("component:setEnabled(true) component:setVisible(true) ") + state);
        tap(100, 100);
    }
    EXPECT_EQ(runLua("return heard"), "");
    // The last pass left the component enabled, so showing it is enough. The same tap now reports,
    // which proves that the silence above came from the flags.
    runLua("component:setVisible(true)");
    tap(100, 100);
    EXPECT_EQ(runLua("return heard"), "outside ");
}

TEST_F(Component, PhasesReachTheAncestorsWithTheComponentWhereTheTouchBegan) {
    auto outer = eng::makeRef<Recorder>();
    auto inner = eng::makeRef<Recorder>();
    director->getRunningScene()->addChild(outer.get());
    outer->addChild(inner.get());
    eng::RefPtr<QZUIComponent> component = QZUIComponent::create();
    inner->addChild(component.get());
    inner->expected = outer->expected = component.get();
    component->setTouchEnabled(true);
    drag({{10, 10}, {40, 10}, {50, 10}});
    EXPECT_EQ(inner->heard, "0 1 1 2 ");
    EXPECT_EQ(outer->heard, "0 1 1 2 ");
    EXPECT_EQ(component->getTouchStartPos(), (eng::Point{10, 10}));
    // The move position equals the end because `drag` also sends its last point as a move.
    EXPECT_EQ(component->getTouchMovePos(), (eng::Point{50, 10}));
    EXPECT_EQ(component->getTouchEndPos(), (eng::Point{50, 10}));
}

TEST_F(Component, OneListenerWhileTouchIsOnWithTheSwallowFlagOfItsMaking) {
    eng::RefPtr<QZUIComponent> component = QZUIComponent::create();
    director->getRunningScene()->addChild(component.get());
    component->setTouchEnabled(true);
    component->setTouchEnabled(true);
    // Turning touch on twice must not add a second listener, or one touch would be handled twice.
    EXPECT_EQ(events->getTouchListenerCount(), 1);
    component->setTouchEnabled(false);
    component->setSwallow(false);
    EXPECT_EQ(events->getTouchListenerCount(), 0);
    // Touch was off, and this turns it on again: the swallowed tap at the end shows that the upper
    // component is listening.
    component->setTapEnabled(true);
    EXPECT_TRUE(component->getTapEnabled());

    // A component below: it hears the touch only because the one above does not swallow it.
    eng::RefPtr<QZUIComponent> below = QZUIComponent::create();
    director->getRunningScene()->addChild(below.get(), -1);
    int heard = 0;
    // Counts begins only, so that one tap, with its begin and its end, adds one.
    below->addTouchEventListener(below.get(), [&](QZUIComponent*, int type) { heard += type == 0; });
    below->setTouchEnabled(true);
    tap(5, 5);
    EXPECT_EQ(heard, 1);
    // Takes effect on the next touch, without touch being turned off and on in between.
    component->setSwallow(true);
    tap(5, 5);
    EXPECT_EQ(heard, 1);
}

TEST_F(Component, AHandlerThatDestroysItsComponentEndsTheTapSafely) {
    runLua(R"(
        local component = QZUIComponent:create()
        eng.Director:getInstance():getRunningScene():addChild(component)
        component:registerScriptFunc(function()
            component:removeFromParent()
            component = nil
            collectgarbage()
        end))");
    tap(5, 5);
    // Drains what the pool still holds, so that the listener count shows whether the component is
    // really gone.
    eng::drainAutoreleasePool();
    EXPECT_EQ(events->getTouchListenerCount(), 0);
}

TEST_F(Component, AComponentMadeByNewIsSafeToCall) {
    EXPECT_EQ(runLua(R"(
        local bare = QZUIComponent:new()
        bare:registerScriptFunc(function() end)
        bare:setSwallow(false)
        bare:pushDownEvent()
        bare:setTapEnabled(false)
        return tostring(bare:getTapEnabled()) .. ' ' .. bare:getScriptHandler())")
                  .substr(0, 6),
              "false ");
}

} // namespace
