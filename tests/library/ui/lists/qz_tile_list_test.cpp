#include "ui/lists/qz_tile_list.h"

#include "engine/core/ref.h"
#include "engine/core/scheduler.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using support::runLua;

class TileLists : public support::TouchScene {
protected:
    // `list`: a vertical list of `n` items of 90x40 in a view of 300x200 at the origin of the running
    // scene, three to a row of 50 with gaps of 10, whose item taps go to `taps` as text.
    void SetUp() override {
        TouchScene::SetUp();
        ASSERT_EQ(runLua(R"(
            function items(n, capacity)
                local array = capacity and QZArray:createWithCapacity(capacity) or QZArray:create()
                for i = 1, n do
                    local item = eng.Node:create()
                    item:setContentSize({width = 90, height = 40})
                    item:setName('item ' .. i)
                    array:addObject(item)
                end
                return array
            end
            function offset(target)
                return string.format('%.0f', (target or list):getTileList():getContentOffset().y)
            end
            taps = ''
            list = QZTileList:create(items(30), {width = 300, height = 200}, 50, 3, 10, false)
            list:registerItemTapScriptFunc(function(map)
                taps = taps .. map.itemTapIndex
                if map.selectedIndex then taps = taps .. ':' .. map.selectedIndex .. '/' .. map.lastSelectedIndex end
                if map.selectedIndexes then
                    local got = {}
                    for _, index in ipairs(map.selectedIndexes) do got[#got + 1] = index end
                    taps = taps .. '[' .. table.concat(got, ',') .. ']'
                end
                taps = taps .. ' '
            end)
            eng.Director:getInstance():getRunningScene():addChild(list)
            local cell = list:cellSizeForTileList(list:getTileList())
            local content = list:getTileList():getContainer():getContentSize()
            return cell.width .. 'x' .. cell.height .. ' ' .. content.width .. 'x' .. content.height)"),
                  "90x50 300x590");
    }
    void TearDown() override {
        runLua("if list then list:removeFromParent() end list = nil collectgarbage()");
        TouchScene::TearDown();
    }
    static void frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            eng::Scheduler::getInstance()->update(std::chrono::milliseconds(16));
        }
    }
};

TEST_F(TileLists, ItemOffsetsBringTheirRowToTheTopOrTheMiddleAndNeverPastTheEnd) {
    EXPECT_EQ(runLua(R"(
        local c = list:getTileList()
        return list:IndexOffset(7, 0, c) .. ' ' .. list:IndexOffset(7, 1, c) .. ' ' .. list:IndexOffset(29, 0, c) ..
            ' ' .. list:IndexOffset(2147483647, 0, c))"),
              "-270 -345 0 0");
    EXPECT_EQ(runLua("list:setCurrentIndexLua(8, false, true) return offset()"), "-270");
    EXPECT_EQ(runLua("list:setCurrentIndexLua(30, false, false) return offset()"), "-270");
    EXPECT_EQ(runLua("list:setCurrentIndex(0, false, 0) return offset()"), "-390");
    // Horizontal: the column at the view's left edge, or in its middle, within the content.
    EXPECT_EQ(runLua(R"(
        local wide = QZTileList:create(items(30), {width = 300, height = 200}, 50, 3, 10, 0, false)
        local c = wide:getTileList()
        wide:setCurrentIndex(7, false, 0)
        local x = c:getContentOffset().x
        return wide:IndexOffset(7, 0, c) .. ' ' .. wide:IndexOffset(7, 1, c) .. ' ' ..
            wide:IndexOffset(29, 0, c) .. ' ' .. x)"),
              "-120 5 -290 -120");
}

TEST_F(TileLists, LinesOfNoItemsOrOfNoExtentAreRefusedAndAGapOfNoneIsKept) {
    EXPECT_EQ(runLua(R"(
        local size = {width = 300, height = 200}
        local refused = {
            QZTileList:create(items(3), size, 50, 0, 10, false),
            QZTileList:create(items(3), size, 50, 0.5, 10, false),
            QZTileList:create(items(3), size, 0.5, 3, 0.4, false),
            QZTileList:create(items(3), {width = 0, height = 100}, 50, 3, 10, false),
        }
        local none = QZTileList:create(items(3), size, 50, 3, 0, false)
        list:setroworcolCount(0)
        list:setrowHeightorcolWidth(-10)
        list:setItemGap(-49.5)
        return #refused .. ' ' .. tostring(none ~= nil) .. ' ' .. none:getTileList():getContainer():getContentSize().height
            .. ' ' .. list:getroworcolCount() .. ' ' .. list:getrowHeightorcolWidth() .. ' ' .. list:getItemGap())"),
              "0 true 200 3 50 10");
}

TEST_F(TileLists, TheDataListSetAgainIsKeptAndNoneIsAnEmptyList) {
    EXPECT_EQ(runLua(R"(
        local c = list:getTileList()
        list:setDataList(list:getDataList())
        collectgarbage()
        local kept = list:getDataList():count()
        list:reloadData()
        local shown = list:getDataList():objectAtIndex(0):getParent() == c:cellAtIndex(0) and 'item 1' or '?'
        list:setDataList(nil)
        local empty = list:numberOfCellsInTileList(c)
        list:reloadData()
        return kept .. ' ' .. shown .. ' ' .. empty .. ' ' .. tostring(c:cellAtIndex(0)))"),
              "30 item 1 0 nil");
    // Banding: the array's capacity counts, and a removal lowers it.
    EXPECT_EQ(runLua(R"(
        local banded = QZTileList:create(items(5, 20), {width = 300, height = 200}, 50, 3, 10, true)
        local c = banded:getTileList()
        local before = banded:numberOfCellsInTileList(c)
        local empty = c:cellAtIndex(8):getChildrenCount()
        banded:removeCellAtIndex(2)
        return before .. ' ' .. empty .. ' ' .. banded:numberOfCellsInTileList(c) .. ' ' .. banded:getDataList():count())"),
              "20 0 19 4");
}

TEST_F(TileLists, TapsReportTheirIndexAndTheSelectionFromOne) {
    // A tap on the screen: item 4 lies at (100..190, 90..140) at the top of the list.
    tap(150, 110);
    EXPECT_EQ(runLua("return taps"), "5 ");
    runLua(R"(
        taps = ''
        function tapItem(i) local c = list:getTileList() list:tileListCellTouched(c, c:cellAtIndex(i)) end
        list:setSelectabled(true)
        list:resetAllIndex()
        tapItem(4) tapItem(1)
        list:setSelectedIndexLua(7)
        list:setMultiSelectabled(true)
        tapItem(2) tapItem(5) tapItem(2))");
    EXPECT_EQ(runLua("return taps"), "5:5/0 2:2/5 2:8/2 3[3] 6[3,6] 3[6] ");
    EXPECT_EQ(runLua("list:resetAllIndex() taps = '' list:setMultiSelectabled(false) tapItem(0) return taps"),
              "1:1/0 ");
    // The end of int stays where it is.
    EXPECT_EQ(runLua("taps = '' list:setSelectedIndexLua(2147483647) return taps"), "1:2147483647/1 ");
}

TEST_F(TileLists, ADragThatBeginsOnAWidgetInACellScrollsTheListAndNoEnclosingView) {
    runLua(R"(
        widgetTaps = 0
        local widget = QZUIComponent:create()
        widget:setContentSize({width = 90, height = 40})
        widget:registerScriptFunc(function() widgetTaps = widgetTaps + 1 end)
        list:getDataList():objectAtIndex(4):addChild(widget)
        local layer = eng.Layer:create()
        outer = QZScrollView:create(layer, {width = 300, height = 200}, {width = 300, height = 600}, 0.2)
        list:removeFromParent()
        layer:addChild(list)
        eng.Director:getInstance():getRunningScene():addChild(outer))");
    const std::string top = runLua("return offset()");
    const auto outerOffset = [] {
        return runLua("local p = outer:getScrollView():getContentOffset() return p.x .. ',' .. p.y");
    };
    const std::string outerBefore = outerOffset();
    touch(&GLView::handleTouchesBegin, 0, 150, 110);
    touch(&GLView::handleTouchesMove, 0, 150, 115);
    EXPECT_EQ(runLua("return offset()"), top);
    touch(&GLView::handleTouchesMove, 0, 150, 150);
    touch(&GLView::handleTouchesEnd, 0, 150, 150);
    EXPECT_GT(std::stof(runLua("return offset()")), std::stof(top) + 30);
    EXPECT_EQ(outerOffset(), outerBefore);
    EXPECT_EQ(runLua("return widgetTaps .. ' ' .. taps"), "0 ");
    runLua("outer:removeFromParent() outer = nil");
}

TEST_F(TileLists, ATouchAcrossTheRowsHidesAndTheScrollEndIsToldOnceTheContentRests) {
    runLua(R"(
        told = ''
        list:registerHideScriptFunc(function(map) told = told .. 'hide ' .. map.distance .. ' ' end)
        list:registerScrollEndedScriptFunc(function(map)
            told = told .. 'ended ' .. tostring(map.self == list:getTileList()) .. ' '
        end))");
    touch(&GLView::handleTouchesBegin, 0, 100, 100);
    touch(&GLView::handleTouchesMove, 0, 140, 110);
    touch(&GLView::handleTouchesEnd, 0, 175, 120);
    touch(&GLView::handleTouchesBegin, 0, 100, 100);
    touch(&GLView::handleTouchesEnd, 0, 170, 100);
    EXPECT_EQ(runLua("return told"), "hide 75 ");
    frames(1);
    EXPECT_EQ(runLua("return told"), "hide 75 ended true ");
    // After a fling: once the offset stands still.
    runLua("told = ''");
    touch(&GLView::handleTouchesBegin, 0, 150, 20);
    touch(&GLView::handleTouchesMove, 0, 150, 80);
    touch(&GLView::handleTouchesMove, 0, 150, 160);
    touch(&GLView::handleTouchesEnd, 0, 150, 160);
    frames(3);
    EXPECT_EQ(runLua("return told"), "");
    frames(300);
    EXPECT_EQ(runLua("return told"), "ended true ");
}

TEST_F(TileLists, AHandlerMayDestroyItsListOrStopItsUpdatesAndAContainerLeftBehindForgetsIt) {
    runLua(R"(
        list:registerItemTapScriptFunc(function() list:removeFromParent() list = nil collectgarbage() end))");
    tap(150, 110);
    eng::drainAutoreleasePool();
    frames(2);
    EXPECT_EQ(runLua("return tostring(list)"), "nil");

    // A creation handler that turns the container's updates off in the middle of a fill.
    EXPECT_EQ(runLua(R"(
        list = QZTileList:create(items(300), {width = 300, height = 200}, 50, 3, 10, false)
        eng.Director:getInstance():getRunningScene():addChild(list)
        local calls = 0
        list:registerItemCreateFunc(0, function() calls = calls + 1 list:getTileList():setScrollUpdate(false) end)
        list:setCurrentIndexLua(150, false, true)
        return calls)"),
              "1");

    // Held by the list, or only its child once the list holds another: either forgets it.
    for (const char* const letGo : {"", "list:setTileList(nil)"}) {
        SCOPED_TRACE(letGo);
        runLua(std::string(R"(
            if not list then
                list = QZTileList:create(items(30), {width = 300, height = 200}, 50, 3, 10, false)
                eng.Director:getInstance():getRunningScene():addChild(list)
            end
            kept = list:getTileList()
            kept:retain()
            )") +
               letGo + R"(
            list:removeFromParent()
            list = nil
            collectgarbage()
            collectgarbage())");
        eng::drainAutoreleasePool();
        EXPECT_EQ(runLua(R"(
            local source = tostring(kept:getDataSource()) .. ' ' .. tostring(kept:getDelegate())
            kept:reloadData()
            kept:setContentOffset({x = 0, y = -100})
            kept:release()
            kept = nil
            return source)"),
                  "nil nil");
    }
}

TEST_F(TileLists, ScriptsMakeOneWithNewAndCallItSafely) {
    EXPECT_EQ(runLua(R"(
        local bare = QZTileList:new()
        bare:reloadData()
        bare:insertCellAtIndex(0)
        bare:removeCellAtIndex(0)
        bare:updateCellAtIndex(0)
        bare:loadAnimation()
        bare:setCurrentIndexLua(3, true, true)
        bare:setCurrentIndex(3, true, 0)
        bare:setSelectedIndex(2)
        local c = QZTileListContainer:new()
        local size = bare:ContentSizeForTileList(c)
        bare:TileListCellAtIndex(c, 3)
        return size.width .. ' ' .. bare:numberOfCellsInTileList(c) .. ' ' .. bare:IndexOffset(4, 0, c) ..
            ' ' .. tostring(bare:getTileList()))"),
              "0 0 0 nil");
}

TEST_F(TileLists, ScriptsMakeThemWithNoContainerNodeOrNoArray) {
    EXPECT_EQ(runLua(R"(
        local size = {width = 300, height = 200}
        local wide = QZTileListContainer:create(list, size, nil, 0)
        local tall = QZTileListContainer:create(list, size, nil)
        local directions = wide:getScrollDirection() .. ' ' .. tall:getScrollDirection()
        local again = tall:initWithViewSize(size, nil, 0)
        local empty = QZTileList:create(nil, size, 50, 3, 10, 0, false)
        local none = QZTileList:create(nil, size, 50, 3, 10, false)
        wide:setDataSource(nil)
        tall:setDataSource(nil)
        return directions .. ' ' .. tostring(again) .. ' ' ..
            empty:numberOfCellsInTileList(empty:getTileList()) .. ' ' .. tostring(none:getDataList()))"),
              "0 1 true 0 nil");
}

TEST_F(TileLists, ARecycledCellKeepsItsSizeAndTheEntryAnimationEndsInPlace) {
    EXPECT_EQ(runLua(R"(
        local c = list:getTileList()
        local size = c:cellAtIndex(0):getContentSize()
        local tall = eng.Node:create()
        tall:setContentSize({width = 90, height = 60})
        list:getDataList():setObjectAtIndex(20, tall)
        c:setContentOffset({x = 0, y = 0})
        local again = c:cellAtIndex(20):getContentSize()
        return size.width .. 'x' .. size.height .. ' ' .. again.width .. 'x' .. again.height)"),
              "90x40 90x40");
    runLua("list:loadAnimation()");
    frames(200);
    EXPECT_EQ(runLua(R"(
        local c = list:getTileList()
        local p = c:cellAtIndex(27):getPosition()
        local want = c:cellAtIndex(27) and p.x .. ',' .. p.y
        return want)"),
              "0,0");
}

} // namespace
