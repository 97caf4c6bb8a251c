/*
 * Checks a paged tile list that keeps items for a few neighbouring pages only, while its taps and
 * page numbers count over all pages. The fixture creates the list in script, sends touches through
 * the GL view and lets actions finish by running the director's main loop. Handlers write to the
 * Lua global `said`, which is emptied on reading, so an expectation sees what happened since the
 * one before. The data list is a window whose place depends on the current page, and after a page
 * change the script is the one to refill it.
 */
#include "ui/lists/qz_page_tile_list.h"

#include "engine/input/touch.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using support::runLua;

// Five pages of 2 rows x 3 columns, cells of 100x100 10 apart in a view of 320x210 at the origin, no
// dots; the data list holds the window of the first page: items 1 to 12, each a plain node of a cell's
// size named by its index from 1. Taps and page changes are written down in `said`.
class PagedTiles : public support::TouchScene {
protected:
    // Three cells and two gaps fill the width exactly, 3 * 100 + 2 * 10 = 320, and two rows fill
    // the height, 2 * 100 + 10 = 210. With y pointing up, the first row lies at y 110 and the
    // second at y 0.
    void SetUp() override {
        TouchScene::SetUp();
        ASSERT_EQ(runLua(R"(
            said = ''
            items = QZArray:create()
            for index = 1, 12 do
                local item = eng.Node:create()
                item:setContentSize({width = 100, height = 100})
                item:setName(tostring(index))
                items:addObject(item)
            end
            list = QZPageTileList:create(items, {width = 320, height = 210}, 5, 2, 3, 10, false)
            list:registerItemTapScriptFunc(function(map)
                local text = 'tap ' .. map.itemTapIndex
                if map.selectedIndexes then text = text .. ' [' .. table.concat(map.selectedIndexes, ',') .. ']' end
                if map.selectedIndex then text = text .. ' ' .. map.selectedIndex .. '<' .. map.lastSelectedIndex end
                said = said .. text .. '; '
            end)
            list:registerPageChangeScriptFunc(function(map)
                said = said .. 'page ' .. map.lastPage .. '>' .. map.currentPage .. ' ' .. tostring(map.self == list) .. '; '
            end)
            eng.Director:getInstance():getRunningScene():addChild(list)
            return list:getChildrenCount())"),
                  "1");
    }
    // A full gesture of finger 0 along one height, moving by way of the midpoint. A page turn
    // still needs `settle` afterwards before the content offset is read.
    static void drag(float fromX, float toX, float y = 100) {
        touch(&GLView::handleTouchesBegin, 0, fromX, y);
        touch(&GLView::handleTouchesMove, 0, (fromX + toX) / 2, y);
        touch(&GLView::handleTouchesMove, 0, toX, y);
        touch(&GLView::handleTouchesEnd, 0, toX, y);
    }
    // 30 frames of 16 ms, 480 ms in all, give the slide to a page time to end.
    void settle() {
        for (int frame = 0; frame < 30; ++frame) {
            director->mainLoop(std::chrono::milliseconds(16));
        }
    }
    // Reads the log and empties it in one go; a call whose result is dropped serves to discard
    // earlier events.
    static std::string said() { return runLua("local text = said said = '' return text"); }
    // Where the item of that index from 1 lies on the pages.
    static std::string at(int item) {
        return runLua("local node = items:objectAtIndex(" + std::to_string(item - 1) +
                      ") return node:getPositionX() .. ',' .. node:getPositionY()");
    }
    // Takes the last child of the running scene, so it works only while the list is still there
    // and nothing was added after it.
    static QZPageTileList* list() {
        return dynamic_cast<QZPageTileList*>(
            eng::Director::getInstance()->getRunningScene()->getChildren().back().get());
    }
};

TEST_F(PagedTiles, TapsNameTheCellAndNeitherGapsNorPaddingTap) {
    const struct {
        float x, y;
        const char* said;
    } taps[] = {
        {50, 150, "tap 1; "}, {50, 40, "tap 4; "}, {270, 40, "tap 6; "}, {105, 150, ""}, {50, 105, ""}};
    // The first three points lie in columns 1, 1 and 3 of the two rows. x 105 falls between
    // columns 0-100 and 110-210, and y 105 between the rows.
    for (const auto& spot : taps) {
        tap(spot.x, spot.y);
        EXPECT_EQ(said(), spot.said) << spot.x << "," << spot.y;
    }
    // With margins of 20 and 15 the cells shrink to 86.67 x 85; around them no tap is anyone's.
    runLua("list:setPadding(20, 15)");
    // The width left is (320 - 2 * 20 - 2 * 10) / 3 = 86.67 and the height (210 - 2 * 15 - 10) / 2
    // = 85, so the first row starts at 210 - 15 - 85 = 110.
    EXPECT_EQ(at(1), "20,110");
    const struct {
        float x, y;
        const char* said;
    } padded[] = {{25, 120, "tap 1; "}, {10, 120, ""}, {25, 5, ""}, {315, 120, ""}, {25, 205, ""}};
    // After the hit on item 1 come the left, bottom, right and top margins in turn.
    for (const auto& spot : padded) {
        tap(spot.x, spot.y);
        EXPECT_EQ(said(), spot.said) << spot.x << "," << spot.y;
    }
}

TEST_F(PagedTiles, AReleaseTurnsAPageOnlyPastTheDistanceAndNeverBeforeTheFirst) {
    // 85 points fall short of a turn; the drag from 200 to 114 further down, 86 points, makes one.
    drag(200, 115);
    settle();
    EXPECT_EQ(runLua("return list:getCurrentPage()"), "0");
    // Rightwards on the first page it stays there, and no handler hears of it.
    drag(100, 250);
    settle();
    // Pages have two countings: getCurrentPage starts from 0, while getCurrentPageLua and the
    // handler's page numbers start from 1.
    EXPECT_EQ(runLua("return list:getCurrentPageLua() .. ' ' .. "
                     "list:getScrollView():getScrollView():getContentOffset().x"),
              "1 0");
    EXPECT_EQ(said(), "");
    drag(200, 114);
    settle();
    EXPECT_EQ(said(), "page 1>2 true; ");
    // The second page is shown by moving the content one view width to the left, hence an offset
    // of -320.
    EXPECT_EQ(runLua("return list:getCurrentPage() .. ' ' .. "
                     "list:getScrollView():getScrollView():getContentOffset().x"),
              "1 -320");
    // A narrow view turns beyond a quarter of its width.
    runLua("list:setViewSize({width = 80, height = 210})");
    EXPECT_EQ(runLua("return list:getPageChangeDistance()"), "20");
}

TEST_F(PagedTiles, ATapLongerThan799MillisecondsOnlySettles) {
    touch(&GLView::handleTouchesBegin, 0, 50, 150);
    // 800 ms is too long for a tap although the finger moved just 9 points. The second press lasts
    // 700 ms and drifts 9 points on both axes, and still counts.
    director->mainLoop(std::chrono::milliseconds(800));
    touch(&GLView::handleTouchesEnd, 0, 59, 150);
    EXPECT_EQ(said(), "");
    touch(&GLView::handleTouchesBegin, 0, 50, 150);
    director->mainLoop(std::chrono::milliseconds(700));
    touch(&GLView::handleTouchesEnd, 0, 59, 141);
    EXPECT_EQ(said(), "tap 1; ");
}

TEST_F(PagedTiles, TheWindowIsLaidOutAroundTheCurrentPageAndTapsCountOverAllPages) {
    // The first page: [current, next].
    EXPECT_EQ(at(1), "0,110");
    // Item 6 is column 3 of the lower row, at 2 * 110 = 220. Item 7 opens the next page, one view
    // width further right.
    EXPECT_EQ(at(6), "220,0");
    EXPECT_EQ(at(7), "320,110");
    // A jump goes only next door.
    runLua("list:jumpToPage(3)");
    EXPECT_EQ(said(), "");
    // Rolling from page 1 to page 3 passes through page 2, and the handler hears of each step.
    runLua("list:rollToPage(3)");
    EXPECT_EQ(said(), "page 1>2 true; page 2>3 true; ");
    // A middle page: [previous, current, next].
    EXPECT_EQ(at(1), "320,110");
    // On page 3 the window begins with page 2, so item 1 sits at 320 and item 7 opens page 3 at 2
    // * 320 = 640.
    EXPECT_EQ(at(7), "640,110");
    tap(50, 150);
    // The tap is counted over all pages, not within the window: two full pages of 6 come before
    // this cell, so it is number 13, although the node there is the window's seventh.
    EXPECT_EQ(said(), "tap 13; ");
    // The last of more than two pages: [two before, previous, current], which the script refills.
    runLua("list:rollToPage(5)");
    // Drops the page changes of the roll, so that the tap below is read alone.
    said();
    runLua(R"(
        for index = 13, 18 do
            local item = eng.Node:create()
            item:setContentSize({width = 100, height = 100})
            items:addObject(item)
        end
        list:needLayout())");
    // On page 5 the window covers pages 3, 4 and 5: item 7 opens page 4 at 3 * 320 = 960, item 13
    // opens page 5 at 1280, and item 18 is its last cell, at 1280 + 220.
    EXPECT_EQ(at(7), "960,110");
    EXPECT_EQ(at(13), "1280,110");
    EXPECT_EQ(at(18), "1500,0");
    // Column 2 of the lower row is the fifth cell of the page: 4 * 6 + 5 = 29.
    tap(150, 40);
    EXPECT_EQ(said(), "tap 29; ");
}

TEST_F(PagedTiles, WithDotsAJumpLaysTheNewWindowOutFirstThenPauses) {
    runLua(R"(
        list:setPageTabVisiable(true)
        list:registerPageChangeScriptFunc(function()
            local window = QZArray:create()
            for index = 1, 18 do window:addObject(eng.Node:create()) end
            list:setDataList(window)
        end)
        list:jumpToPage(2))");
    // After 100 ms the 18 nodes supplied by the handler already make up the layer, while the pause
    // still runs as an action on the list. Another 60 ms sees it end.
    director->mainLoop(std::chrono::milliseconds(100));
    EXPECT_EQ(runLua("return list:getScrollLayer():getChildrenCount()"), "18");
    EXPECT_EQ(list()->getNumberOfRunningActions(), 1);
    director->mainLoop(std::chrono::milliseconds(60));
    EXPECT_EQ(list()->getNumberOfRunningActions(), 0);
}

TEST_F(PagedTiles, SelectionsAreReportedSingleOrMany) {
    runLua("list:setSelectabled(true)");
    tap(50, 150);
    tap(160, 150);
    // Each entry shows the new index and the previous one; 0 stands for no earlier selection.
    EXPECT_EQ(said(), "tap 1 1<0; tap 2 2<1; ");
    runLua("list:setMultiSelectabled(true)");
    // Many-selection starts empty: had item 2 carried over from the single mode, this tap would
    // have removed it. Tapping a selected item takes it out again, which leaves [5] at the end.
    tap(160, 150);
    tap(160, 40);
    tap(160, 150);
    EXPECT_EQ(said(), "tap 2 [2]; tap 5 [2,5]; tap 2 [5]; ");
}

TEST_F(PagedTiles, AHiddenListStillLetsGoOfTheTouchItWasHanded) {
    const auto finger = eng::makeRef<eng::Touch>(4);
    finger->setStartLocation({100, 100});
    // The touch is handed to the list directly, so that hiding the list between press and release
    // cannot keep the release from reaching it.
    list()->handlePressLogic(finger.get());
    ASSERT_TRUE(list()->getScrollView()->getScrollView()->isDragging());
    list()->setVisible(false);
    finger->moveTo({20, 100});
    list()->handleReleaseLogic(finger.get());
    EXPECT_FALSE(list()->getScrollView()->getScrollView()->isDragging());
    // Nor did it settle or tap.
    EXPECT_EQ(said(), "");
    list()->setVisible(true);
    // A drag left open would disturb the next gesture; here a fresh one turns the page as usual.
    drag(200, 50, 120);
    settle();
    EXPECT_EQ(said(), "page 1>2 true; ");
}

TEST_F(PagedTiles, TheEntryAnimationPassesOverAMissingItem) {
    // Index 1 now holds an array, which is no node, so the animation has to skip it and still
    // handle the items after it.
    runLua("items:setObjectAtIndex(1, QZArray:create()) list:loadAnimation()");
    // Item 3 starts one view width to the right of its place, 220 + 320 = 540, and is back at 220
    // once the 1.6 seconds below have passed.
    EXPECT_EQ(at(3), "540,110");
    for (int frame = 0; frame < 100; ++frame) {
        director->mainLoop(std::chrono::milliseconds(16));
    }
    EXPECT_EQ(at(1), "0,110");
    EXPECT_EQ(at(3), "220,110");
    EXPECT_EQ(at(6), "220,0");
}

TEST_F(PagedTiles, CountsOutOfRangeAreRefusedAndABareListIsSafe) {
    // The factory returns nil for a count out of range. The setters differ among themselves: rows
    // and columns keep their old values 2 and 3, while the number of pages is cut to 10000.
    EXPECT_EQ(runLua(R"(
        local size = {width = 320, height = 210}
        local refused = {}
        for _, counts in ipairs({{5, 0, 3}, {5, 2, 10001}, {-1, 2, 3}, {2147483647, 2, 3}}) do
            local made = QZPageTileList:create(items, size, counts[1], counts[2], counts[3], 10, true)
            refused[#refused + 1] = tostring(made)
        end
        list:setRowCount(0)
        list:setColCount(-1)
        list:setNumOfPages(2147483647)
        local most = list:getNumOfPages()
        list:setNumOfPages(5)
        return table.concat(refused, ' ') .. ' ' .. list:getRowCount() .. ' ' .. list:getColCount() .. ' ' .. most)"),
              "nil nil nil nil 2 3 10000");
    EXPECT_EQ(runLua(R"(
        local bare = QZPageTileList:new()
        bare:needLayout()
        bare:updateScrollPosition(-200)
        bare:rollToPage(2)
        bare:createNewPage(2)
        bare:loadAnimation()
        bare:checkItemVisable()
        bare:setPadding(3, 3)
        bare:setPageTabVisiable(true)
        bare:handlePressLogic(nil)
        return bare:getCurrentPage() .. ' ' .. bare:getNumOfPages() .. ' ' .. bare:getPageTabitemGap() .. ' ' ..
            tostring(bare:getScrollView()))"),
              "0 7 0 nil");
}

TEST_F(PagedTiles, AHandlerMayDestroyTheList) {
    runLua(
        R"(list:registerPageChangeScriptFunc(function() list:removeFromParent() list = nil said = 'gone' end))");
    drag(200, 50);
    // The handler drops the list in the middle of the release, which must still run to its end.
    // Draining the pool then lets go of references still pending.
    eng::drainAutoreleasePool();
    EXPECT_EQ(said(), "gone");
    EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 0);
}

TEST_F(PagedTiles, ItemsOutOfTheViewAreHidden) {
    runLua("list:checkItemVisable()");
    // Item 1 is on the current page; item 7 is on the next one, wholly outside the view.
    EXPECT_EQ(runLua("return tostring(items:objectAtIndex(0):isVisible()) .. ' ' .. "
                     "tostring(items:objectAtIndex(6):isVisible())"),
              "true false");
}

} // namespace
