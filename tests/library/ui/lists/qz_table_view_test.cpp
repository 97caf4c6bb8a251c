#include "ui/lists/qz_table_view.h"

#include "engine/core/scheduler.h"
#include "engine/input/touch.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

class TableTaps : public support::TouchScene {
protected:
    // A top-down table of 200x300 at the origin, of `count` cells 50 high, whose taps go to `touched`;
    // the cell of index 2 holds a widget of 40x40 at (80, 5) that counts its taps.
    void SetUp() override {
        TouchScene::SetUp();
        ASSERT_EQ(runLua(R"(
            count, touched, widgetTaps = 5, '', 0
            tableView = QZTableView:create({
                count = function() return count end,
                size = {width = 200, height = 50},
                cell = function(view, cell, index)
                    for _, child in ipairs(cell:getChildren()) do child:removeFromParent() end
                    if index == 2 then
                        widget = QZUIComponent:create()
                        widget:setContentSize({width = 40, height = 40})
                        widget:setPosition(80, 5)
                        widget:registerScriptFunc(function() widgetTaps = widgetTaps + 1 end)
                        cell:addChild(widget)
                    end
                end,
                touched = function(view, cell)
                    assert(view == tableView)
                    touched = touched .. cell:getIdx() .. ' '
                end,
            }, {width = 200, height = 300})
            tableView:setVerticalFillOrder(0)
            eng.Director:getInstance():getRunningScene():addChild(tableView)
            return tostring(tableView:isValid()))"),
                  "true");
        view = dynamic_cast<QZTableView*>(director->getRunningScene()->getChildren().back().get());
        ASSERT_TRUE(view);
    }
    void TearDown() override {
        runLua("tableView:removeFromParent() tableView, widget = nil, nil collectgarbage()");
        TouchScene::TearDown();
    }
    static std::string touched() { return runLua("local t = touched touched = '' return t"); }
    static void press(float x, float y, float toX, float toY) {
        touch(&GLView::handleTouchesBegin, 0, x, y);
        touch(&GLView::handleTouchesEnd, 0, toX, toY);
    }

    QZTableView* view = nullptr;
};

TEST_F(TableTaps, ATouchThatEndsWithinTenPointsOnEachAxisTapsTheCellUnderIt) {
    // 10 and 60 points below the top: cells 0 and 1.
    tap(20, 290);
    tap(20, 240);
    EXPECT_EQ(touched(), "0 1 ");
    press(20, 290, 29.9F, 280.1F);
    EXPECT_EQ(touched(), "0 ");
    press(20, 290, 30, 290);
    press(20, 290, 20, 280);
    press(20, 280, 20, 290);
    EXPECT_EQ(touched(), "");
    // A second finger held on the view keeps the first one from tapping; once alone, it taps itself.
    touch(&GLView::handleTouchesBegin, 0, 20, 290);
    touch(&GLView::handleTouchesBegin, 1, 100, 200);
    touch(&GLView::handleTouchesEnd, 0, 20, 290);
    EXPECT_EQ(touched(), "");
    touch(&GLView::handleTouchesEnd, 1, 100, 200);
    EXPECT_EQ(touched(), "2 ");
    tap(20, 290);
    EXPECT_EQ(touched(), "0 ");
}

TEST_F(TableTaps, ATapPastTheLastCellTapsNothing) {
    // The five cells end 250 points below the top, 50 above the view's foot.
    tap(20, 30);
    tap(20, 55);
    EXPECT_EQ(touched(), "4 ");
}

TEST_F(TableTaps, AnEndThatTapsNothingStillLetsTheTouchGo) {
    runLua("tableView:setVisible(false)");
    tap(20, 290);
    runLua("tableView:setVisible(true)");
    EXPECT_FALSE(view->isDragging());
    tap(20, 290);
    EXPECT_EQ(touched(), "0 ");
    // Out of the scene, as a touch handed over by code.
    const auto finger = eng::makeRef<eng::Touch>(4);
    finger->setStartLocation({20, 240});
    view->handlePressLogic(finger.get());
    EXPECT_TRUE(view->isDragging());
    view->setValid(false);
    view->handleReleaseLogic(finger.get());
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(touched(), "");
    view->setValid(true);
    tap(20, 240);
    EXPECT_EQ(touched(), "1 ");
}

TEST_F(TableTaps, ADragThatBeginsOnAWidgetInACellScrollsTheTableAndAShortOneTapsBoth) {
    // The widget of cell 2 spans 105 to 145 below the top.
    tap(100, 175);
    EXPECT_EQ(runLua("return widgetTaps"), "1");
    EXPECT_EQ(touched(), "2 ");
    runLua("count = 20 tableView:reloadData() tableView:scrollToTop(false)");
    const float top = view->getContentOffset().y;
    touch(&GLView::handleTouchesBegin, 0, 100, 175);
    touch(&GLView::handleTouchesMove, 0, 100, 180);
    EXPECT_EQ(view->getContentOffset().y, top);
    touch(&GLView::handleTouchesMove, 0, 100, 235);
    touch(&GLView::handleTouchesEnd, 0, 100, 235);
    EXPECT_GT(view->getContentOffset().y, top + 50);
    EXPECT_EQ(runLua("return widgetTaps"), "1");
    EXPECT_EQ(touched(), "");
    EXPECT_FALSE(view->isDragging());
}

TEST_F(TableTaps, TheIntervalHandlerFollowsTheFarEdgeInStepsOfTheInterval) {
    runLua(R"(count = 20 tableView:reloadData() tableView:scrollToTop(false) triggers = ''
              tableView:registerIntervalScriptFunc(5, function(map) triggers = triggers .. map.triggerIndex .. ' ' end))");
    const float top = view->getContentOffset().y;
    // The far edge, the view's foot, 300 points below the first cell's top at first: index 6.
    const auto edgeAt = [&](float along) {
        view->setContentOffset({0, top + along - 300});
        return runLua("return triggers .. tableView:getInShowCell().y");
    };
    EXPECT_EQ(edgeAt(249), "4");
    EXPECT_EQ(edgeAt(250), "6 5");
    EXPECT_EQ(edgeAt(499), "6 9");
    EXPECT_EQ(edgeAt(500), "6 11 10");
    EXPECT_EQ(edgeAt(300), "6 11 6");
    EXPECT_EQ(edgeAt(100), "6 11 3 2");
    runLua("tableView:unregisterIntervalScriptFunc()");
    EXPECT_EQ(edgeAt(900), "6 11 3 18");
}

TEST_F(TableTaps, ScrollingToTheTopAndBottomAndObjectsFromNewAreSafe) {
    runLua("count = 20 tableView:reloadData() tableView:scrollToBottom(false)");
    EXPECT_EQ(view->getContentOffset(), (eng::Point{0, 0}));
    EXPECT_EQ(runLua("return tableView:getInShowCell().x"), "14");
    runLua("tableView:scrollToTop(false)");
    EXPECT_EQ(view->getContentOffset(), (eng::Point{0, -700}));
    EXPECT_EQ(runLua(R"(
        local fresh = QZTableView:new()
        fresh:reloadData()
        fresh:scrollToTop(true)
        fresh:loadAnimation()
        fresh:moveCell(0, 1)
        fresh:updateCellAtIndex(0)
        fresh:setInsetRatio(0.5)
        fresh:registerIntervalScriptFunc(2, function() end)
        local got = fresh:cellAtIndex(0)
        return tostring(got) .. ' ' .. tostring(fresh:isValid()) .. ' ' .. fresh:indexFromOffset({x = 0, y = 0}))"),
              "nil false -1");
}

TEST_F(TableTaps, TheInsetRatioBoundsADragPastTheFirstCell) {
    runLua("count = 20 tableView:reloadData() tableView:scrollToTop(false)");
    const float top = view->getContentOffset().y;
    const auto dragDown = [&] {
        view->setContentOffset({0, top});
        touch(&GLView::handleTouchesBegin, 0, 20, 250);
        touch(&GLView::handleTouchesMove, 0, 20, 100);
        const float reached = view->getContentOffset().y;
        touch(&GLView::handleTouchesEnd, 0, 20, 100);
        return reached - top;
    };
    EXPECT_EQ(dragDown(), -60);
    runLua("tableView:setInsetRatio(0.5)");
    EXPECT_EQ(dragDown(), -150);
    EXPECT_EQ(touched(), "");
}

} // namespace
