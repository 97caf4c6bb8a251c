/*
 * Drives a QZList through the Lua binding and through real taps, then compares short strings that
 * describe what the list shows and reports. The fixture defines Lua globals that build a list, log
 * its tap callbacks and print the cells in use, so a test is mostly one call and one expected
 * string. Cell indexes count from 0 and item names from 1, which is why cell 0 normally shows item
 * 1. The later tests cover a list whose handler drops it, items that would contain their own list,
 * and a list that never went through create or init.
 */
#include "ui/lists/qz_list.h"

#include "engine/core/ref.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using support::runLua;

// The Lua helpers leave `scene`, `items`, `list` and `taps` global on purpose: each runLua call is
// a separate chunk, and the tap handler has to reach the same `taps` that the next chunk reads.
class Lists : public support::TouchScene {
protected:
    // The base SetUp runs first because the script asks the director for the running scene. The
    // script's last statement returns 'ok', so a chunk that does not reach its end fails the
    // assertion, and a fatal failure in SetUp keeps the test body from running.
    void SetUp() override {
        TouchScene::SetUp();
        ASSERT_EQ(runLua(R"(
            scene = eng.Director:getInstance():getRunningScene()
            -- A list of `count` item nodes of the cell size at the origin; each item's name is its number.
            function makeList(count, direction, view, cellSize)
                items = QZArray:create()
                for number = 1, count do
                    local item = eng.Node:create()
                    item:setContentSize(cellSize)
                    item:setName(tostring(number))
                    items:addObject(item)
                end
                list = QZList:create(items, view, cellSize, direction)
                scene:addChild(list)
                taps = ''
                list:registerItemTapScriptFunc(function(map)
                    assert(map.self == list)
                    local text = tostring(map.itemTapIndex)
                    if map.selectedIndexes then text = text .. '[' .. table.concat(map.selectedIndexes, ',') .. ']' end
                    if map.selectedIndex then text = text .. '(' .. map.selectedIndex .. ',' .. map.lastSelectedIndex .. ')' end
                    taps = taps .. text .. ' '
                end)
                return list
            end
            -- The cells in use in index order, each with the name of its item (tagged 100) and, unless
            -- they are still sliding, its place.
            function shown(sliding)
                local cells = {}
                for _, cell in ipairs(list:getTableView():getContainer():getChildren()) do
                    table.insert(cells, cell)
                end
                table.sort(cells, function(a, b) return a:getIdx() < b:getIdx() end)
                local text = ''
                for _, cell in ipairs(cells) do
                    local item = cell:getChildByTag(100)
                    text = text .. cell:getIdx() .. '=' .. (item and item:getName() or '-') ..
                           (sliding and '' or '@' .. cell:getPosition().y) .. ' '
                end
                return text
            end
            return 'ok')"),
                  "ok");
    }
    // `list` may already be nil here, since some tests drop it themselves. The Lua references go
    // before the base class tears the scene down.
    void TearDown() override {
        runLua("if list then list:removeFromParent() end list, items = nil, nil collectgarbage()");
        TouchScene::TearDown();
    }
    // Reading also clears the log, so each expectation covers only the taps since the previous
    // call.
    static std::string taps() { return runLua("local t = taps taps = '' return t"); }
};

// Three items of 40 fill 120 of the 200 points, so the content hangs from the top: 200 - 40 = 160
// for the first cell, down to 80 for the third.
TEST_F(Lists, ANewListShowsItsFirstItemAtTheTopAndAShortOneOnlyItsItems) {
    EXPECT_EQ(runLua(R"(makeList(3, 1, {width = 100, height = 200}, {width = 100, height = 40})
                        return shown())"),
              "0=1@160 1=2@120 2=3@80 ");
    EXPECT_EQ(
        runLua("return items:objectAtIndex(0):getTag() .. ' ' .. items:objectAtIndex(0):getPosition().x"),
        "100 0");
    // y = 190 falls into the first cell, 160 to 200. y = 30 is below the last cell's lower edge at
    // 80, so it must report nothing.
    tap(50, 190);
    tap(50, 30);
    EXPECT_EQ(taps(), "1 ");
}

// The content is 50 * 40 = 2000 high in a view of 200, so the offsets run from -1800, the top, to
// 0, the bottom. Steps of 30 do not divide the cell height, which makes cells enter and leave at
// varying positions.
TEST_F(Lists, ScrollingFiftyItemsMovesEachItemIntoTheCellOfItsIndex) {
    runLua("makeList(50, 1, {width = 100, height = 200}, {width = 100, height = 40})");
    for (int step = 0; step <= 60; ++step) {
        const std::string result = runLua("list:getTableView():setContentOffset({x = 0, y = -1800 + " +
                                          std::to_string(step * 30) + "}) " + R"(
            local cells = 0
            for _, cell in ipairs(list:getTableView():getContainer():getChildren()) do
                local item = cell:getChildByTag(100)
                if item == nil or tonumber(item:getName()) ~= cell:getIdx() + 1 or item:getParent() ~= cell then
                    return 'cell ' .. cell:getIdx() .. ' shows ' .. (item and item:getName() or 'nothing')
                end
                cells = cells + 1
            end
            return cells)");
        // Five cells fill the view when the offset is a multiple of 40; otherwise a sixth is
        // partly visible. After 30 points, for example, 10 of the first cell, four whole cells and
        // 30 of the sixth make up the 200.
        ASSERT_TRUE(result == "5" || result == "6") << step << ": " << result;
    }
    // Cells in use and free cells together stay at the largest number ever needed at once, which
    // shows that scrolling reuses cells instead of piling them up.
    EXPECT_EQ(runLua("local t = list:getTableView() return t:getCellsInUseCount() + t:getFreeCellCount()"),
              "6");
}

// With direction 2 the reversal changes which item a cell gets, and a tap reports the item's own
// number, 4, rather than its place on the screen. With direction 1 the flag is stored and reads
// back as true, but the order stays as it was.
TEST_F(Lists, ReverseOrderOfABothWaysListShowsAndTapsTheLastItemFirst) {
    runLua(R"(makeList(4, 2, {width = 100, height = 200}, {width = 100, height = 40})
              list:setReverseOrder(true))");
    EXPECT_EQ(runLua("return shown()"), "0=4@160 1=3@120 2=2@80 3=1@40 ");
    tap(50, 190);
    EXPECT_EQ(taps(), "4 ");
    runLua("list:removeFromParent() makeList(4, 1, {width = 100, height = 200}, {width = 100, height = 40}) "
           "list:setReverseOrder(true)");
    EXPECT_EQ(runLua("return tostring(list:getReverseOrder()) .. ' ' .. shown()"),
              "true 0=1@160 1=2@120 2=3@80 3=4@40 ");
}

TEST_F(Lists, SelectionsAreReportedFromOne) {
    runLua(R"(makeList(5, 1, {width = 100, height = 200}, {width = 100, height = 40})
              list:setSelectabled(true) list:setMultiSelectabled(true))");
    // Items 2, 5 and 2 again.
    for (const float y : {140.0F, 20.0F, 140.0F}) {
        tap(50, y);
    }
    // In multiple mode a tap toggles: the second tap on item 2 takes it out and leaves 5.
    EXPECT_EQ(taps(), "2[2] 5[2,5] 2[5] ");
    runLua("list:setMultiSelectabled(false)");
    tap(50, 100);
    tap(50, 180);
    // The first pair names 2 as the previous selection because the single selection kept following
    // the taps made in multiple mode.
    EXPECT_EQ(taps(), "3(3,2) 1(1,3) ");
    // Without a handler the single selection still follows, the multiple one does not.
    runLua("list:setMultiSelectabled(true) list:registerItemTapScriptFunc(nil)");
    // The list is the child added to the scene last, so it is the back of the children.
    auto* list = dynamic_cast<QZList*>(director->getRunningScene()->getChildren().back().get());
    ASSERT_TRUE(list);
    list->unregisterItemTapScriptFunc();
    tap(50, 60);
    // The C++ getters count from 0, unlike the handler's map: the tap on item 4 gives 3, and the
    // previous item 1 gives 0.
    EXPECT_EQ(list->getSelectedIndex(), 3);
    EXPECT_EQ(list->getLastSelectedIndex(), 0);
    EXPECT_TRUE(list->getSelectedIndexes().empty());
    list->resetAllIndex();
    EXPECT_EQ(list->getSelectedIndex(), -1);
    // The reset clears the selection to -1 but leaves the tapped index alone.
    EXPECT_EQ(list->getTappedIndex(), 3);
}

// The index counts from 0, except in setCurrentIndexLua, where 4 means the same item as 3. In
// content 400 high that item spans 240 to 280: offset -80 brings its top to the view's top at 200,
// and -240 brings its bottom to 0. The latter passes -200, where the content's top meets the
// view's, so the offset is not clamped.
TEST_F(Lists, SetCurrentIndexPutsTheItemsEdgeAtTheViewsEdge) {
    const auto offset = [](const char* call) {
        return runLua(std::string(call) +
                      " local o = list:getTableView():getContentOffset() return o.x .. ',' .. o.y");
    };
    runLua("makeList(10, 1, {width = 100, height = 200}, {width = 100, height = 40})");
    EXPECT_EQ(offset("list:setCurrentIndex(3, false, true)"), "0,-80");
    EXPECT_EQ(offset("list:setCurrentIndex(3, false, false)"), "0,-240");
    EXPECT_EQ(offset("list:setCurrentIndexLua(4, false, true)"), "0,-80");
    // Sideways, item index 2 spans 200 to 300: -200 puts its left edge at the view's left, while
    // its right edge already meets the view's right at offset 0.
    runLua("list:removeFromParent() makeList(10, 0, {width = 300, height = 40}, {width = 100, height = 40})");
    EXPECT_EQ(offset("list:setCurrentIndex(2, false, true)"), "-200,0");
    EXPECT_EQ(offset("list:setCurrentIndex(2, false, false)"), "0,0");
}

// moveCellLua counts from 1: item 2 goes to the fourth place, and items 3 and 4 each move up by
// one. Positions are left out because the cells may still be sliding.
TEST_F(Lists, MovedCellsTakeTheirNewIndexes) {
    runLua("makeList(6, 1, {width = 100, height = 240}, {width = 100, height = 40}) list:moveCellLua(2, 4)");
    EXPECT_EQ(runLua("return shown(true)"), "0=1 1=3 2=4 3=2 4=5 5=6 ");
}

TEST_F(Lists, AHandlerMayDestroyItsListAndATableLeftBehindAsksItNothing) {
    runLua(R"(makeList(5, 1, {width = 100, height = 200}, {width = 100, height = 40})
              list:registerItemTapScriptFunc(function(map)
                  map.self:removeFromParent()
                  list, items = nil, nil
                  collectgarbage()
                  taps = 'gone'
              end))");
    tap(50, 190);
    eng::drainAutoreleasePool();
    EXPECT_EQ(runLua("collectgarbage() return taps"), "gone");
    EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 0);

    // Also a table that the list no longer holds: replaced, or made by an earlier init.
    for (const char* leave :
         {"", "list:setTableView(nil)",
          "list:init(items, {width = 100, height = 200}, {width = 100, height = 40}, 1)"}) {
        // The extra retain keeps the table alive after its list is gone, so the calls below reach
        // a table whose data source no longer exists. It must then report 0 cells in use.
        runLua(std::string(R"(makeList(5, 1, {width = 100, height = 200}, {width = 100, height = 40})
                              kept = list:getTableView()
                              kept:retain()
                              )") +
               leave + R"(
                              list:removeFromParent()
                              list, items = nil, nil
                              collectgarbage())");
        eng::drainAutoreleasePool();
        EXPECT_EQ(runLua(R"(kept:reloadData() kept:setContentOffset({x = 0, y = -100})
                            local count = kept:getCellsInUseCount()
                            kept:release() kept = nil
                            return count)"),
                  "0")
            << leave;
    }
}

// Each of these nodes is the list, an ancestor of its cells or the scene above them, so putting it
// into a cell would close a loop in the node tree. The cell stays empty, shown as '-', and its
// neighbours keep their items and places.
TEST_F(Lists, AnItemThatHoldsTheListShowsNothingAndTheListStaysInPlace) {
    runLua("makeList(5, 1, {width = 100, height = 200}, {width = 100, height = 40})");
    for (const char* item : {"list", "scene", "list:getTableView()", "list:getTableView():getContainer()"}) {
        EXPECT_EQ(runLua(std::string("items:replaceObjectAtIndex(1, ") + item + R"()
                                      local ok = pcall(list.reloadData, list)
                                      return tostring(ok) .. ' ' .. tostring(list:getParent() == scene) .. ' ' ..
                                             shown())"),
                  "true true 0=1@160 1=-@120 2=3@80 3=4@40 4=5@0 ")
            << item;
    }
    // The list reads the same array the script changes, so an ordinary node in that slot appears
    // after a reload.
    EXPECT_EQ(runLua(R"(local item = eng.Node:create() item:setName('new')
                        items:replaceObjectAtIndex(1, item) list:reloadData() return shown())"),
              "0=1@160 1=new@120 2=3@80 3=4@40 4=5@0 ");
}

// A list from `new` has no table and no items, so the count is 0 and the table nil, yet
// tableCellAtIndex still hands back a cell, one without children.
TEST_F(Lists, AListFromNewIsSafeToCall) {
    EXPECT_EQ(runLua(R"(
        local fresh = QZList:new()
        fresh:reloadData()
        fresh:updateCellAtIndex(0)
        fresh:setCurrentIndex(2, true, true)
        fresh:loadAnimation()
        fresh:moveCellLua(1, 2)
        fresh:scrollToTop(false)
        fresh:scrollToBottom(true)
        fresh:setInsetRatio(0.3)
        fresh:setReverseOrder(true)
        fresh:setSwallow(false)
        fresh:setPosition(10, 20)
        fresh:setAnchorPoint({x = 0.5, y = 0.5})
        fresh:registerIntervalScriptFunc(3, function() end)
        fresh:tableCellTouched(nil, nil)
        local cell = fresh:tableCellAtIndex(nil, 0)
        return fresh:numberOfCellsInTableView(nil) .. ' ' .. tostring(fresh:getTableView()) .. ' ' ..
               cell:getChildrenCount() .. ' ' .. fresh:getInShowCell().x)"),
              "0 nil 0 0");
}

} // namespace
