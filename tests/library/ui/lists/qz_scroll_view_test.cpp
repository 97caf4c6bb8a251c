/*
 * Drives a scroll view whose child widgets receive touches first and report them on, and checks
 * when the content moves, when the widget still taps and when a scroll end is reported. Most tests
 * send touches through the scene and read the result back from Lua globals that SetUp fills; a few
 * call the view's methods directly. A finger on the widget reaches the inner scroll view by way of
 * the outer view's handling, while one on an empty part goes to the inner view itself and gives no
 * end report. The remaining tests cover sizes, anchors, missing parts and ownership.
 */
#include "ui/lists/qz_scroll_view.h"

#include "engine/input/touch.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

// The fixture's state lives in Lua globals: view, layer and widget, and the counters taps and
// ended, which SetUp resets.
class ScrollTakeOver : public support::TouchScene {
protected:
    // A view of 200x200 at the origin onto a layer of 200x600 that moves up and down, with a widget of
    // 40x40 at (80, 80) on the layer that counts its taps; the view counts its scroll ends.
    void SetUp() override {
        // Must run before the script, which adds the view to the running scene.
        TouchScene::SetUp();
        // An end report appends "true " when its map.self is the view, so an `ended` of "true "
        // means exactly one report, from the right view. The final check shows that getContentSize
        // gives the size of the content, 200x600, and not that of the visible part.
        ASSERT_EQ(runLua(R"(
            taps, ended = 0, ''
            layer = eng.Layer:create()
            view = QZScrollView:create(layer, {width = 200, height = 200}, {width = 200, height = 600}, 0.2)
            view:setDirection(1)
            view:registerScrollEndedScriptFunc(function(map) ended = ended .. tostring(map.self == view) .. ' ' end)
            eng.Director:getInstance():getRunningScene():addChild(view)
            widget = QZUIComponent:create()
            widget:setContentSize({width = 40, height = 40})
            widget:setPosition(80, 80)
            layer:addChild(widget)
            widget:registerScriptFunc(function() taps = taps + 1 end)
            local size = view:getContentSize()
            return size.width .. 'x' .. size.height)"),
                  "200x600");
    }
    // Gives the inner view's offset as "x,y". Dragging down the screen makes y negative.
    static std::string offset() {
        return runLua("local o = view:getScrollView():getContentOffset() return o.x .. ',' .. o.y");
    }
};

TEST_F(ScrollTakeOver, TheContentFollowsOnlyPastFivePointsAndTheWidgetStillTaps) {
    touch(&GLView::handleTouchesBegin, 0, 100, 100);
    // Exactly five points from the start is not yet enough.
    touch(&GLView::handleTouchesMove, 0, 100, 95);
    EXPECT_EQ(offset(), "0,0");
    // Only 0.1 from the last move but 5.1 from the start, and it is the distance from the start
    // that counts. The content then follows by the whole 5.1, with the first five points included.
    touch(&GLView::handleTouchesMove, 0, 100, 94.9F);
    // Formatted to one decimal, as 94.9 has no exact float value.
    EXPECT_EQ(runLua("return string.format('%.1f', view:getScrollView():getContentOffset().y)"), "-5.1");
    // Back near the start: that move is not passed on.
    touch(&GLView::handleTouchesMove, 0, 100, 97);
    EXPECT_EQ(runLua("return string.format('%.1f', view:getScrollView():getContentOffset().y)"), "-5.1");
    touch(&GLView::handleTouchesEnd, 0, 100, 97);
    // The finger ended 3 points from its start, so the widget taps although the content has moved.
    // The release still reaches the view, which reports one end and stops dragging.
    EXPECT_EQ(runLua("return taps .. ' ' .. ended"), "1 true ");
    EXPECT_EQ(runLua("return tostring(view:getScrollView():isDragging())"), "false");
}

TEST_F(ScrollTakeOver, ALongDragScrollsWithoutATapAndAnEmptyPartScrollsWithoutTheHandler) {
    touch(&GLView::handleTouchesBegin, 0, 100, 100);
    touch(&GLView::handleTouchesMove, 0, 100, 60);
    touch(&GLView::handleTouchesEnd, 0, 100, 60);
    EXPECT_EQ(offset(), "0,-40");
    // Calling updateTouchEvent after the release adds no second end report.
    EXPECT_EQ(runLua("view:updateTouchEvent() return taps .. ' ' .. ended"), "0 true ");
    // Straight to the inner view's own listener.
    touch(&GLView::handleTouchesBegin, 0, 20, 180);
    touch(&GLView::handleTouchesMove, 0, 20, 150);
    touch(&GLView::handleTouchesEnd, 0, 20, 150);
    // The second drag adds its 30 points to the 40 already scrolled.
    EXPECT_EQ(offset(), "0,-70");
    // Still the one report from the first drag.
    EXPECT_EQ(runLua("return ended"), "true ");
}

TEST_F(ScrollTakeOver, AWidgetsCancelledTouchDoesNotHoldTheViewForGood) {
    // The widget reports no cancel, so the view never hears that the finger it was given has left.
    touch(&GLView::handleTouchesBegin, 0, 100, 100);
    touch(&GLView::handleTouchesCancel, 0, 100, 100);
    touch(&GLView::handleTouchesBegin, 0, 20, 180);
    touch(&GLView::handleTouchesMove, 0, 20, 150);
    touch(&GLView::handleTouchesEnd, 0, 20, 150);
    // The second finger scrolls by its full 30 points, so the state left by the cancelled one does
    // not block it.
    EXPECT_EQ(offset(), "0,-30");
    EXPECT_EQ(runLua("return tostring(view:getScrollView():isDragging())"), "false");
}

TEST_F(ScrollTakeOver, WithTheInnerViewsTouchOffReportsMoveNothing) {
    runLua("view:setTouchEnabled(false)");
    touch(&GLView::handleTouchesBegin, 0, 100, 100);
    touch(&GLView::handleTouchesMove, 0, 100, 60);
    touch(&GLView::handleTouchesEnd, 0, 100, 60);
    // The widget lies under the finger and would otherwise pass on this 40 point drag, as in the
    // test of the long drag. With touch off there is no movement and no end report either.
    EXPECT_EQ(offset(), "0,0");
    EXPECT_EQ(runLua("return ended"), "");
    // Turning taps on also turns the inner view's touch back on.
    runLua("view:setTapEnabled(true)");
    EXPECT_EQ(runLua("return tostring(view:getScrollView():isTouchEnabled())"), "true");
}

TEST_F(ScrollTakeOver, ACancelReleasesAndReportsFromPlainNodesAreNotIntercepted) {
    // The view was added to the scene last, hence back(); the widget is the layer's only child.
    auto* view = dynamic_cast<QZScrollView*>(director->getRunningScene()->getChildren().back().get());
    ASSERT_TRUE(view);
    auto* widget = dynamic_cast<QZUIComponent*>(view->getScrollLayer()->getChildren().front().get());
    const auto finger = eng::makeRef<eng::Touch>(3);
    finger->setStartLocation({100, 100});
    // The first argument is the phase of the touch: 0 begins it and starts a drag, 3 cancels it
    // and ends the drag.
    view->interceptTouchEvent(0, widget, finger.get());
    EXPECT_TRUE(view->getScrollView()->isDragging());
    view->interceptTouchEvent(3, widget, finger.get());
    EXPECT_FALSE(view->getScrollView()->isDragging());
    // A begin like the one above, but from a node that is no QZUIComponent, so no drag starts.
    view->checkChildInfo(0, eng::Node::create(), finger.get());
    EXPECT_FALSE(view->getScrollView()->isDragging());
    // The one report comes from the cancel, which counts as a scroll end just as a release does.
    EXPECT_EQ(runLua("return ended"), "true ");
}

TEST_F(ScrollTakeOver, NestedViewsEachMoveAlongTheirOwnAxis) {
    // Hangs the upright view in the layer of a sideways one. Both start at the origin, so a finger
    // at (100, 100) lies in both and on the widget.
    ASSERT_EQ(runLua(R"(
        view:removeFromParent()
        local outerLayer = eng.Layer:create()
        outer = QZScrollView:create(outerLayer, {width = 300, height = 300}, {width = 900, height = 300}, 0.2)
        outer:setDirection(0)
        eng.Director:getInstance():getRunningScene():addChild(outer)
        outerLayer:addChild(view)
        return 'ok')"),
              "ok");
    touch(&GLView::handleTouchesBegin, 0, 100, 100);
    // One move of (-20, -30): the inner view takes only the -30 along y and the outer one only the
    // -20 along x.
    touch(&GLView::handleTouchesMove, 0, 80, 70);
    touch(&GLView::handleTouchesEnd, 0, 80, 70);
    EXPECT_EQ(offset(), "0,-30");
    EXPECT_EQ(runLua("local o = outer:getScrollView():getContentOffset() return o.x .. ',' .. o.y"), "-20,0");
}

TEST_F(ScrollTakeOver, TheContentIsRaisedToTheViewAndAnchorsPlaceTheViewRectangle) {
    // A content size of 100x50 is raised to the 200x200 view, but enlarging the view to 300x300
    // afterwards leaves the content at 200x200. The position read back is the lower left corner
    // and not the point that was set: 100 - 0.5 * 200 = 0 and 100 - 0.5 * 100 = 50. The view size
    // counts here; the content's height of 200 would give a y of 0.
    EXPECT_EQ(runLua(R"(
        view:setContentSize({width = 100, height = 50})
        local first = view:getContentSize()
        view:setViewSize({width = 300, height = 300})
        local second = view:getContentSize()
        view:setViewSize({width = 200, height = 100})
        view:setAnchorPoint({x = 0.5, y = 0.5})
        view:setPosition(100, 100)
        local anchor = view:getAnchorPoint()
        return first.width .. 'x' .. first.height .. ' ' .. second.width .. 'x' .. second.height .. ' ' ..
            view:getPositionX() .. ',' .. view:getPositionY() .. ' ' .. anchor.x)"),
              "200x200 200x200 0,50 0.5");
}

TEST_F(ScrollTakeOver, TheScrollViewTestTellsInsideOutsideAndNone) {
    const auto inside = eng::makeRef<eng::Touch>(1);
    inside->setStartLocation({50, 50});
    const auto outside = eng::makeRef<eng::Touch>(2);
    // Past the view's right edge at 200.
    outside->setStartLocation({250, 50});
    auto* view = dynamic_cast<QZScrollView*>(director->getRunningScene()->getChildren().back().get());
    eng::Node* widget = view->getScrollLayer()->getChildren().front().get();
    EXPECT_EQ(view->checkTouchInScrollView(widget, inside.get()), 1);
    EXPECT_EQ(view->checkTouchInScrollView(widget, outside.get()), 2);
    // The view does not count as lying in itself, and nothing above it scrolls, so the answer is
    // 0, as for null.
    EXPECT_EQ(view->checkTouchInScrollView(view, inside.get()), 0);
    EXPECT_EQ(view->checkTouchInScrollView(nullptr, inside.get()), 0);
}

TEST_F(ScrollTakeOver, AScriptLetsTheInnerViewAndLayerGoWithNil) {
    // The offset and the layer are set while there is no inner view, so both setters must cope
    // without one. The local variable keeps a handle on the layer to hand it back.
    EXPECT_EQ(runLua(R"(
        local layer = view:getScrollLayer()
        view:setScrollLayer(nil)
        view:setScrollView(nil)
        local gone = tostring(view:getScrollLayer()) .. ' ' .. tostring(view:getScrollView())
        view:setContentOffset({x = 0, y = -10})
        view:setScrollLayer(layer)
        return gone .. ' ' .. tostring(view:getScrollLayer() == layer))"),
              "nil nil true");
}

TEST_F(ScrollTakeOver, ABareOneFromNewIsSafeToCall) {
    // Without create there is no inner view: sizes set on the object are not kept, so the width
    // reads 0, and getScrollView gives nil.
    EXPECT_EQ(runLua(R"(
        local bare = QZScrollView:new()
        bare:setContentSize({width = 10, height = 10})
        bare:setViewSize({width = 10, height = 10})
        bare:setInsetRatio(0.5)
        bare:setDirection(1)
        bare:setContentOffset({x = 1, y = 1})
        bare:setPosition(5, 5)
        bare:setTapEnabled(true)
        bare:updateTouchEvent()
        bare:executeScrollEndedFunc()
        bare:registerScrollEndedScriptFunc(function() end)
        bare:unregisterScrollEndedScriptFunc()
        local size = bare:getContentSize()
        -- The contract has a class table of its own, with nothing in it to call.
        assert(type(QZUIScrollInterface) == 'table' and QZUIScrollInterface.new == nil, 'the contract')
        return tostring(bare:getScrollView()) .. ' ' .. size.width .. ' ' .. tostring(bare:recusiveNode(bare)))"),
              "nil 0 true");
}

} // namespace

// A view that goes with the tree it lies in is destroyed once, and lets its content go.
TEST_F(ScrollTakeOver, AViewDestroyedWithItsParentLetsItsContentGo) {
    const eng::RefPtr<eng::Layer> layer(eng::Layer::create());
    {
        const eng::RefPtr<eng::Node> parent(eng::Node::create());
        // The parent is the view's only lasting owner, as no RefPtr is kept here.
        parent->addChild(QZScrollView::create(layer.get(), {100, 100}, {100, 300}, 0.2F));
        // Drops the pool's own references first. Otherwise the count below could exceed 1 without
        // the view holding the layer, and the view could outlive its parent.
        eng::drainAutoreleasePool();
        EXPECT_GT(layer->getReferenceCount(), 1);
    }
    eng::drainAutoreleasePool();
    // What is left is the local RefPtr; a higher count would mean that the view leaked or kept its
    // content.
    EXPECT_EQ(layer->getReferenceCount(), 1);
}
