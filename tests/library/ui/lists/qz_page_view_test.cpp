/*
 * Checks a page view that holds all its items at once and derives the number of pages from them.
 * The fixture builds the view in script, sends touches through the GL view and runs the director's
 * main loop to let slides finish. A swipe is judged when the finger lifts, by its distance from
 * the press; a short, quick one on a cell is a tap instead. Handlers write to the Lua global
 * `said`, which reading empties, so each expectation covers the events since the last.
 */
#include "ui/lists/qz_page_view.h"

#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using support::runLua;

// 13 items in pages of 2 rows x 3 columns, cells of 100x100 10 apart in a view of 320x210 at the origin,
// no dots: three pages. Taps and page changes are written down in `said`.
class PageViewTest : public support::TouchScene {
protected:
    void SetUp() override {
        TouchScene::SetUp();
        // 13 items at 6 a page make 3 pages, the last holding one. The tag 7 is set so that the
        // page-change handler can show that it is told the view's tag.
        ASSERT_EQ(runLua(R"(
            said = ''
            items = QZArray:create()
            for index = 1, 13 do
                local item = eng.Node:create()
                item:setContentSize({width = 100, height = 100})
                items:addObject(item)
            end
            view = QZPageView:create(items, {width = 320, height = 210}, 2, 3, 10, false)
            view:registerItemTapScriptFunc(function(map)
                local text = 'tap ' .. map.itemTapIndex
                if map.selectedIndexes then text = text .. ' [' .. table.concat(map.selectedIndexes, ',') .. ']' end
                said = said .. text .. '; '
            end)
            view:registerPageChangeScriptFunc(function(map)
                said = said .. 'page ' .. map.lastPage .. '>' .. map.currentPage .. ' ' .. map.tag .. '; '
            end)
            view:setTag(7)
            eng.Director:getInstance():getRunningScene():addChild(view)
            return view:getNumOfPages())"),
                  "3");
    }
    // Runs whole main-loop frames of 16 ms; 20 of them, 320 ms, are enough for a page slide to
    // end.
    void frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            director->mainLoop(std::chrono::milliseconds(16));
        }
    }
    static void swipe(float fromX, float toX) {
        touch(&GLView::handleTouchesBegin, 0, fromX, 100);
        touch(&GLView::handleTouchesMove, 0, toX, 100);
        touch(&GLView::handleTouchesEnd, 0, toX, 100);
    }
    // Empties the log as it reads it, so an empty result means that nothing happened since the
    // last call.
    static std::string said() { return runLua("local text = said said = '' return text"); }
    static std::string offset() {
        return runLua("return view:getScrollView():getScrollView():getContentOffset().x");
    }
};

TEST_F(PageViewTest, ALiftFarEnoughFromThePressTurnsOnePage) {
    // 85 points are not far enough, so no page turns; the 150 points further down are.
    swipe(200, 115);
    frames(20);
    EXPECT_EQ(said(), "");
    EXPECT_EQ(offset(), "0");
    // The content does not follow the finger meanwhile.
    touch(&GLView::handleTouchesBegin, 0, 200, 100);
    touch(&GLView::handleTouchesMove, 0, 50, 100);
    EXPECT_EQ(offset(), "0");
    touch(&GLView::handleTouchesEnd, 0, 50, 100);
    frames(20);
    EXPECT_EQ(said(), "page 1>2 7; ");
    // One page to the right is one view width of content to the left.
    EXPECT_EQ(offset(), "-320");
    swipe(100, 300);
    frames(20);
    EXPECT_EQ(said(), "page 2>1 7; ");
    // Not before the first page.
    swipe(100, 300);
    frames(20);
    EXPECT_EQ(said(), "");
    EXPECT_EQ(runLua("return view:getCurrentPage()"), "0");
}

TEST_F(PageViewTest, TheLastPageHoldsTheRestAndTapsCountOverAllPages) {
    // This index counts from 0, while the handler's pages count from 1, so it is reported as 1>2.
    runLua("view:setCurrentPage(1)");
    frames(20);
    swipe(200, 50);
    frames(20);
    EXPECT_EQ(said(), "page 1>2 7; page 2>3 7; ");
    // Item 13 takes the first cell of the third page: x is 2 * 320 and y is the upper row's 110.
    EXPECT_EQ(
        runLua(
            "local node = items:objectAtIndex(12) return node:getPositionX() .. ',' .. node:getPositionY()"),
        "640,110");
    tap(50, 150);
    // The cell next to item 13 is empty, yet the tap is reported as 2 * 6 + 2 = 14. A handler can
    // therefore get an index beyond the last item.
    tap(160, 150);
    EXPECT_EQ(said(), "tap 13; tap 14; ");
}

TEST_F(PageViewTest, TapsNeedToBeQuickNearAndOnACell) {
    touch(&GLView::handleTouchesBegin, 0, 50, 150);
    // The limit lies between the two presses: one of 799 ms taps, one of 800 ms does not.
    director->mainLoop(std::chrono::milliseconds(799));
    touch(&GLView::handleTouchesEnd, 0, 59, 150);
    touch(&GLView::handleTouchesBegin, 0, 50, 150);
    director->mainLoop(std::chrono::milliseconds(800));
    touch(&GLView::handleTouchesEnd, 0, 59, 150);
    EXPECT_EQ(said(), "tap 1; ");
    runLua("view:setPadding(20, 15)");
    // The first four points hit the left, bottom, right and top margins. The fifth falls into the
    // gap between columns, since the first cell now ends at 20 + 86.67 = 106.67 and the second
    // starts 10 further on.
    for (const auto& spot : {eng::Point{10, 120}, {25, 5}, {315, 120}, {25, 205}, {110, 150}}) {
        tap(spot.x, spot.y);
    }
    tap(25, 120);
    EXPECT_EQ(said(), "tap 1; ");
}

TEST_F(PageViewTest, MultipleSelectionTogglesAndAHiddenViewIgnoresTaps) {
    runLua("view:setSelectabled(true) view:setMultiSelectabled(true)");
    tap(160, 150);
    tap(160, 40);
    tap(160, 150);
    // The list in brackets is the selection after each tap; the second tap on item 2 removes it.
    EXPECT_EQ(said(), "tap 2 [2]; tap 5 [2,5]; tap 2 [5]; ");
    runLua("view:setVisible(false)");
    // Neither a tap nor a swipe long enough to turn a page is reported while the view is hidden.
    tap(160, 150);
    swipe(200, 50);
    EXPECT_EQ(said(), "");
}

TEST_F(PageViewTest, ScriptsTurnAPageOnlyWhenHalfTheWidthPassesTheDistance) {
    // A page set from a script is put through the same distance check as a swipe, with half the
    // view width as the distance: 160 at a width of 320 passes, 60 at a width of 120 does not. The
    // handler runs within the call, before any frame.
    runLua("view:setCurrentPageLua(2)");
    EXPECT_EQ(said(), "page 1>2 7; ");
    runLua("view:setCurrentPage(0)");
    EXPECT_EQ(said(), "page 2>1 7; ");
    runLua("view:setViewSize({width = 120, height = 210}) view:setCurrentPage(1)");
    EXPECT_EQ(said(), "");
}

TEST_F(PageViewTest, WithoutItemsItStaysOnTheFirstPage) {
    // With 0 pages a push in either direction must leave the page at 0; it goes neither to -1 nor
    // to 1.
    EXPECT_EQ(runLua(R"(
        local empty = QZPageView:create(QZArray:create(), {width = 320, height = 210}, 2, 3, 10, false)
        empty:updateScrollPosition(-200)
        local first = empty:getCurrentPage()
        empty:updateScrollPosition(200)
        return empty:getNumOfPages() .. ' ' .. first .. ' ' .. empty:getCurrentPage())"),
              "0 0 0");
}

TEST_F(PageViewTest, CountsBelowOneAreRefusedAndABareViewIsSafe) {
    // The factory returns nil for 0 columns, and the setters keep 2 and 3. The bare view has no
    // items or parts and reports itself invalid, yet takes page 1 as its current page.
    EXPECT_EQ(runLua(R"(
        local none = QZPageView:create(items, {width = 320, height = 210}, 2, 0, 10, false)
        view:setRowCount(0)
        view:setColCount(-2)
        local bare = QZPageView:new()
        bare:needLayout()
        bare:updateScrollPosition(-200)
        bare:setCurrentPage(1)
        bare:loadAnimation()
        bare:setPadding(1, 1)
        return tostring(none) .. ' ' .. view:getRowCount() .. ' ' .. view:getColCount() .. ' ' ..
            bare:getCurrentPage() .. ' ' .. tostring(bare:isValid()) .. ' ' .. tostring(view:isValid()))"),
              "nil 2 3 1 false true");
}

TEST_F(PageViewTest, AHandlerMayDestroyTheView) {
    runLua(
        R"(view:registerItemTapScriptFunc(function() view:removeFromParent() view = nil said = 'gone' end))");
    // The tap handler removes the view and drops the script's reference while the release is still
    // being handled.
    tap(50, 150);
    eng::drainAutoreleasePool();
    EXPECT_EQ(said(), "gone");
    EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 0);
}

} // namespace
