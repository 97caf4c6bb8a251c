/*
 * Sets up touch listeners from Lua and feeds touches in through the GL view, so that the script
 * binding, the view and the dispatcher are tested together. A first script installs nodes and
 * listeners whose callbacks append to the global `heard`; touches are then made from C++, and a
 * second script reads the text back. This relies on globals lasting from one `runLua` call to the
 * next.
 */
#include "engine/input/touch_listener.h"

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

using ScriptTouches = support::TouchScene;

TEST_F(ScriptTouches, LuaListenersClaimByTheirAnswerAndReadTheTouch) {
    // The script's last expression is its answer, returned as text: "true" needs `claimer`
    // registered and swallowing, and `bare` removed again.
    ASSERT_EQ(runLua(R"(
        heard = ''
        local events = eng.EventDispatcher:getInstance()
        local scene = eng.Director:getInstance():getRunningScene()
        local button = eng.Node:create()
        button:setContentSize(100, 50)
        button:setPosition(10, 10)
        scene:addChild(button)
        local claimer = eng.EventListenerTouchOneByOne:create()
        claimer:setSwallowTouches(true)
        claimer:onTouchBegan(function(touch, event)
            local at = touch:getLocation()
            local box = button:getBoundingBox()
            heard = heard .. 'began' .. touch:getId() .. ':' .. event:getEventCode() .. ' '
            return at.x >= box.x and at.x < box.x + box.width and at.y >= box.y and at.y < box.y + box.height
        end)
        claimer:onTouchMoved(function(touch)
            local delta, start = touch:getDelta(), touch:getStartLocation()
            heard = heard .. 'moved' .. delta.x .. ',' .. delta.y .. ' from ' .. start.x .. ',' .. start.y .. ' '
        end)
        claimer:onTouchEnded(function(touch, event)
            heard = heard .. 'ended' .. event:getEventCode() .. ' '
        end)
        events:addEventListenerWithSceneGraphPriority(claimer, button)
        local everyone = eng.EventListenerTouchAllAtOnce:create()
        everyone:onTouchesBegan(function(event)
            for _, touch in ipairs(event:getTouches()) do heard = heard .. 'all' .. touch:getId() .. ' ' end
        end)
        events:addEventListenerWithFixedPriority(everyone, 1)
        -- A listener made by new is an empty one.
        local bare = eng.EventListenerTouchOneByOne:new()
        events:addEventListenerWithFixedPriority(bare, -1)
        events:removeEventListener(bare)
        return claimer:isRegistered() and not bare:isRegistered() and claimer:isSwallowTouches())"),
              "true");
    // The button covers x from 10 to 110 and y from 10 to 60, so (20, 20) is claimed and
    // swallowed, and no "all0" appears.
    touch(&GLView::handleTouchesBegin, 0, 20, 20);
    // The delta is the step from the last position: 25 - 20 = 5 and 18 - 20 = -2.
    touch(&GLView::handleTouchesMove, 0, 25, 18);
    touch(&GLView::handleTouchesEnd, 0, 25, 18);
    // Outside the button the callback answers false, so the touch goes on to the all-at-once
    // listener as "all1".
    touch(&GLView::handleTouchesBegin, 1, 300, 300);
    EXPECT_EQ(runLua("return heard"), "began0:0 moved5,-2 from 20,20 ended2 began1:0 all1 ");
}

TEST_F(ScriptTouches, AFailingBeganCallbackClaimsNothing) {
    // `broken` is asked first and raises an error, which counts as no claim and does not stop the
    // dispatch. `later` answers 1 instead of true; in Lua everything but nil and false is true, so
    // that is a claim.
    runLua(R"(
        heard = ''
        local events = eng.EventDispatcher:getInstance()
        local broken = eng.EventListenerTouchOneByOne:create()
        broken:onTouchBegan(function() error('broken') end)
        broken:onTouchEnded(function() heard = heard .. 'ended ' end)
        events:addEventListenerWithFixedPriority(broken, -1)
        local later = eng.EventListenerTouchOneByOne:create()
        later:onTouchBegan(function() heard = heard .. 'later ' return 1 end)
        later:onTouchEnded(function() heard = heard .. 'later ended ' end)
        events:addEventListenerWithFixedPriority(later, 1))");
    touch(&GLView::handleTouchesBegin, 0, 20, 20);
    touch(&GLView::handleTouchesEnd, 0, 20, 20);
    // An "ended " without "later" before it would mean that the failed callback had claimed the
    // touch.
    EXPECT_EQ(runLua("return heard"), "later later ended ");
}

} // namespace
