/*
 * Drives a table view of 100x100 through a data source with adjustable item count and heights, and
 * checks which cells it keeps, where they lie and which are tapped. The fixture puts the table in
 * the running scene, so that touches reach it as they would in use, and moves time on by hand
 * through the scheduler. The central check works out from the item heights which indexes should be
 * in view and compares them with the cells in use. A test changes the source's data first and only
 * then tells the table of it. The last tests build tables from Lua, with functions in the place of
 * the source.
 */
#include "engine/controls/table_view.h"

#include "engine/core/scheduler.h"
#include "engine/input/touch.h"
#include "engine/scene/scene.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

namespace {

using eng::Point;
using eng::TableView;
using eng::TableViewCell;
using support::runLua;
using Order = TableView::VerticalFillOrder;

// Items of 20 points, or of the height given for their index; counts the cells it makes and the taps.
class Items : public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    // The table argument is not used, so the check of the cells in view may pass null. An index
    // past the end of the heights gets 20 points, so an empty vector means equal items.
    eng::Size tableCellSizeForIndex(eng::TableView*, long index) override {
        return {100, index < std::ssize(heights) ? heights[index] : 20.0F};
    }
    TableViewCell* tableCellAtIndex(TableView* table, long) override {
        // A cell that can be reused is taken before a new one is made, so the count of cells made
        // grows only when the table has none to hand back.
        if (TableViewCell* cell = table->dequeueCell()) {
            return cell;
        }
        ++made;
        return TableViewCell::create();
    }
    long numberOfCellsInTableView(TableView*) override { return count; }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched += std::to_string(cell->getIdx()) + ' ';
    }
    void scrollViewDidScroll(eng::ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(eng::ScrollView*) override {}

    // Set this before calling insertCellAtIndex or removeCellAtIndex: it is what the table gets
    // when it asks for the count.
    long count = 50;
    // Heights belong to indexes and not to items: an insert or a removal does not shift them, and
    // an index added past the end is 20 points high.
    std::vector<float> heights;
    // Never reset, so at any time it can be compared with the cells in use plus the free ones.
    int made = 0;
    int scrolls = 0;
    std::string touched;
};

// Gives each test its own source and table. The source is declared before the table, so it is
// destroyed after the fixture has let go of the table.
class TableViews : public support::TouchScene {
protected:
    // A vertical table of 100x100 at the origin of the running scene.
    void SetUp() override {
        TouchScene::SetUp();
        table = eng::RefPtr<TableView>(TableView::create(&items, {100, 100}));
        table->setDelegate(&items);
        director->getRunningScene()->addChild(table.get());
    }
    void TearDown() override {
        // The source is a member of the fixture, so both links to it are cut first, in case
        // another reference keeps the table alive for longer.
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
        table->removeFromParent();
        TouchScene::TearDown();
    }
    // Moves only the scheduler on, in steps of 16 milliseconds: 100 frames are 1.6 seconds.
    static void frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            eng::Scheduler::getInstance()->update(std::chrono::milliseconds(16));
        }
    }
    void settle() {
        // The limit of 2000 frames, 32 seconds of scheduler time, ends the loop even if the table
        // never stops scrolling.
        for (int frame = 0; frame < 2000 && table->isScrolling(); ++frame) {
            frames(1);
        }
        // Another 1.28 seconds give movements of the cells themselves time to end, because their
        // positions are compared exactly afterwards.
        frames(80);
    }
    // The indexes of the cells in use, in order.
    std::string shown() const {
        std::string text;
        for (const auto& cell : table->getCellsInUse()) {
            text += std::to_string(cell->getIdx()) + ' ';
        }
        return text;
    }
    // Every index whose span meets the view has exactly one cell, in its place, and no other cell is
    // in use.
    void expectExactlyTheCellsInView() {
        // Valid for the top-down order only. In a short table this is the height of the view, not
        // the sum of the items, so the items still count from the top.
        const float height = table->getContentSize().height;
        // The view's edges in the container.
        const float bottom = -table->getContentOffset().y;
        // The view is 100 points high. With an offset of -900 it shows the container from 900 to
        // 1000.
        const float top = bottom + 100;
        std::string expected;
        float along = 0;
        for (long index = 0; index < items.count; ++index) {
            // The heights are summed afresh from the source, so the expectation does not depend on
            // positions the table has stored.
            const float next = along + items.tableCellSizeForIndex(nullptr, index).height;
            // Top-down: the span from `along` to `next` below the container's top.
            if (height - along > bottom && height - next < top) {
                // Both comparisons are strict, so an item that only touches an edge is not in
                // view. With 50 items of 20 and an offset of -900, item 4 spans 900 to 920 and
                // counts, while item 5 spans 880 to 900 and does not.
                expected += std::to_string(index) + ' ';
            }
            along = next;
        }
        // Comparing the text checks order and number too: a missing, doubled or misplaced index
        // makes it differ.
        EXPECT_EQ(shown(), expected);
        for (const auto& cell : table->getCellsInUse()) {
            EXPECT_EQ(cell->getPosition(), table->offsetFromIndex(cell->getIdx())) << cell->getIdx();
            EXPECT_EQ(cell->getParent(), table->getContainer());
        }
    }

    Items items;
    eng::RefPtr<TableView> table;
};

// Fifty items of 20 make 1000 points. Bottom-up, item 0 lies at 0; top-down, it lies at 1000 - 20
// = 980, and the offset that shows the top is 100 - 1000 = -900.
TEST_F(TableViews, FillsFromTheBottomUpAtFirstAndShowsItemZeroAtTheTopOnceTopDown) {
    table->reloadData();
    EXPECT_EQ(shown(), "0 1 2 3 4 ");
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), (Point{0, 0}));
    table->setVerticalFillOrder(Order::TopDown);
    EXPECT_EQ(table->getContentOffset(), (Point{0, -900}));
    EXPECT_EQ(shown(), "0 1 2 3 4 ");
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), (Point{0, 980}));
    // A short table fills the view from the top.
    items.count = 3;
    table->reloadData();
    // Three items need only 60 points, but the content is not made lower than the view. Item 0
    // therefore lies at 100 - 20 = 80.
    EXPECT_EQ(table->getContentSize().height, 100);
    EXPECT_EQ(table->getContentOffset(), (Point{0, 0}));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), (Point{0, 80}));
    EXPECT_EQ(shown(), "0 1 2 ");
}

// The table is still in its first, bottom-up order, so offsets count up from item 0. The spans are
// 0 to 10, 10 to 40, an empty one at 40, and 40 to 100.
TEST_F(TableViews, TheOffsetSearchFindsTheSpanThatHoldsTheOffset) {
    items.count = 4;
    items.heights = {10, 30, 0, 60};
    table->reloadData();
    // A span holds its start but not its end, so 10 belongs to item 1, and 40 skips the empty item
    // 2 for item 3. An offset below 0 gives the first item, and one at or past the end gives -1.
    const std::pair<float, long> cases[] = {{-5, 0}, {0, 0},     {9.9F, 0}, {10, 1},  {39.9F, 1},
                                            {40, 3}, {99.9F, 3}, {100, -1}, {500, -1}};
    for (const auto& [along, index] : cases) {
        EXPECT_EQ(table->indexFromOffset({0, along}), index) << along;
    }
    EXPECT_EQ(table->offsetFromIndex(3), (Point{0, 40}));
    // The four heights stay in the vector, but a count of 0 means that none is used.
    items.count = 0;
    table->reloadData();
    EXPECT_EQ(table->indexFromOffset({0, 0}), -1);
    EXPECT_EQ(shown(), "");
}

TEST_F(TableViews, ScrollingThroughFiftyItemsReusesTheCellsOfTheView) {
    table->setVerticalFillOrder(Order::TopDown);
    const int made = items.made;
    // Steps of 7 do not divide the item height of 20, so the view's edges fall at many different
    // places within the items.
    for (float y = -900; y <= 0; y += 7) {
        table->setContentOffset({0, y});
        expectExactlyTheCellsInView();
    }
    // At an offset of -893 the view spans 893 to 993 and cuts both item 0 and item 5. Six is
    // therefore the most cells of 20 points that can be in view at once, and scrolling needs just
    // one more than the first five.
    EXPECT_LE(items.made, 6);
    EXPECT_EQ(made, 5);
    table->setContentOffset({0, 0});
    // The second number is the index at the view's lower edge. At the end of the table that edge
    // lies at 1000, past the last item, which gives -1.
    EXPECT_EQ(table->getInShowCell(), (Point{45, -1}));
    table->setContentOffset({0, -900});
    // Here the edge lies 100 below the top, where item 5 starts, so 5 is given although that item
    // has no cell in use.
    EXPECT_EQ(table->getInShowCell(), (Point{0, 5}));
    EXPECT_GT(items.scrolls, 100);
}

TEST_F(TableViews, InsertsAndRemovalsShiftTheCellsAfterThem) {
    table->setVerticalFillOrder(Order::TopDown);
    // Followed by its pointer to show that the same cell is kept and only renumbered: from 2 to 1
    // by the removal, and back to 2 by the insert.
    TableViewCell* second = table->cellAtIndex(2);
    items.count = 49;
    table->removeCellAtIndex(1);
    EXPECT_EQ(table->cellAtIndex(1), second);
    expectExactlyTheCellsInView();
    items.count = 50;
    table->insertCellAtIndex(0);
    EXPECT_EQ(table->cellAtIndex(2), second);
    expectExactlyTheCellsInView();
    // Out of range: nothing.
    table->insertCellAtIndex(50);
    // The source still has 50 items, with indexes 0 to 49. The insert at 50, this -1 and the 60
    // are all outside them.
    table->removeCellAtIndex(-1);
    table->updateCellAtIndex(60);
    expectExactlyTheCellsInView();
    table->updateCellAtIndex(2);
    expectExactlyTheCellsInView();
}

TEST_F(TableViews, RandomDragsInsertsRemovalsAndReloadsLeaveOneCellForEachIndexInView) {
    table->setVerticalFillOrder(Order::TopDown);
    // The fixed seed repeats the same draws on each run, so a failure can be reproduced with the
    // same standard library.
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> choice(0, 5);
    for (int round = 0; round < 300; ++round) {
        const int what = choice(random);
        // Two of the six choices are drags. A removal drawn while the table is empty falls through
        // to the last branch and sets an offset.
        if (what <= 1) {
            const auto from = static_cast<float>(random() % 100);
            const auto to = static_cast<float>(random() % 100);
            touch(&GLView::handleTouchesBegin, 0, 50, from);
            touch(&GLView::handleTouchesMove, 0, 50, (from + to) / 2);
            touch(&GLView::handleTouchesMove, 0, 50, to);
            touch(&GLView::handleTouchesEnd, 0, 50, to);
            // At most 19 frames pass, so the next step may come while the table is still moving
            // from this drag.
            frames(static_cast<int>(random() % 20));
        } else if (what == 2) {
            // Counting up first keeps the divisor above 0 and lets the new item also come last.
            ++items.count;
            table->insertCellAtIndex(static_cast<long>(random() % items.count));
        } else if (what == 3 && items.count > 0) {
            // The index is drawn before the count goes down, so the last item can be removed as
            // well.
            const auto at = static_cast<long>(random() % items.count);
            --items.count;
            table->removeCellAtIndex(at);
        } else if (what == 4) {
            // May be 0, which leaves an empty table for the steps that follow.
            items.count = static_cast<long>(random() % 80);
            items.heights.assign(static_cast<std::size_t>(items.count), 0);
            for (float& height : items.heights) {
                height = static_cast<float>(5 + random() % 40);
            }
            table->reloadData();
        } else {
            // The offset can lie well past the end of the content, and about half of these moves
            // are animated.
            table->setContentOffset({0, -static_cast<float>(random() % 2000)}, (random() % 2) != 0);
        }
    }
    // Drags and animated offsets may still be running after the last round, so the cells are
    // checked only once all is at rest.
    settle();
    expectExactlyTheCellsInView();
    // No cell is lost or kept twice.
    EXPECT_EQ(std::ssize(table->getCellsInUse()) + table->getFreeCellCount(), items.made);
}

TEST_F(TableViews, AStillTouchTapsTheCellUnderItAndNothingPastTheLast) {
    table->setVerticalFillOrder(Order::TopDown);
    // Touches count from the bottom: 90 is 10 below the top, in item 0, and 45 is 55 below it, in
    // item 2, which spans 40 to 60.
    tap(50, 90);
    tap(50, 45);
    EXPECT_EQ(items.touched, "0 2 ");
    // A drag taps nothing.
    touch(&GLView::handleTouchesBegin, 0, 50, 50);
    touch(&GLView::handleTouchesMove, 0, 50, 60);
    touch(&GLView::handleTouchesEnd, 0, 50, 60);
    items.count = 2;
    table->reloadData();
    items.touched.clear();
    // Two items fill only 100 down to 60, so 30 hits the empty part, while 65 lies in item 1.
    tap(50, 30);
    tap(50, 65);
    EXPECT_EQ(items.touched, "1 ");
}

TEST_F(TableViews, AnimationsSlideTheCellsToTheirPlaces) {
    table->setVerticalFillOrder(Order::TopDown);
    table->loadAnimation();
    // The cells start one view width to the right at their final height: item 3 lies at 1000 - 4 *
    // 20 = 920.
    EXPECT_EQ(table->cellAtIndex(3)->getPosition(), (Point{100, 920}));
    frames(100);
    for (const auto& cell : table->getCellsInUse()) {
        EXPECT_EQ(cell->getPosition(), table->offsetFromIndex(cell->getIdx()));
    }
    // Positions 1 to 3 turn, each cell sliding to the place of its new index.
    TableViewCell* first = table->cellAtIndex(1);
    TableViewCell* third = table->cellAtIndex(3);
    table->moveCell(1, 3);
    // The cell from 1 takes index 3, and those at 2 and 3 each move down by one. The indexes
    // change at once; only the positions take time.
    EXPECT_EQ(table->cellAtIndex(3), first);
    EXPECT_EQ(table->cellAtIndex(2), third);
    EXPECT_EQ(shown(), "0 1 2 3 4 ");
    frames(100);
    EXPECT_EQ(first->getPosition(), table->offsetFromIndex(3));
    // None of these moves anything: the same index twice, one below 0, one just past the last
    // item, and a start at 7, which has no cell in view.
    for (const auto& [from, to] : {std::pair{3L, 3L}, {-1L, 2L}, {0L, 50L}, {7L, 1L}}) {
        table->moveCell(from, to);
    }
    EXPECT_EQ(table->cellAtIndex(3), first);
}

TEST_F(TableViews, ScriptsGiveADataSourceOfFunctions) {
    // Item 0 has 60 points and the other 29 have 30, in all 930. Item 1 lies at 930 - 60 - 30 =
    // 840, and items 0 to 2 reach into the view. A cell without children is a new one, which is
    // how the script counts the cells made.
    ASSERT_EQ(runLua(R"(
        made, touched = 0, ''
        local source = {
            count = function(view) return 30 end,
            size = function(view, index) return index == 0 and 60 or 30 end,
            cell = function(view, cell, index)
                if cell:getChildrenCount() == 0 then
                    made = made + 1
                    cell:addChild(eng.Node:create())
                end
                cell:getChildren()[1]:setTag(index)
            end,
            touched = function(view, cell) touched = touched .. cell:getIdx() .. ' ' end,
        }
        scripted = eng.TableView:create(source, {width = 100, height = 100})
        scripted:setVerticalFillOrder(0)
        eng.Director:getInstance():getRunningScene():addChild(scripted)
        local cell = scripted:cellAtIndex(1)
        return scripted:getCellsInUseCount() .. ' ' .. cell:getChildren()[1]:getTag() .. ' ' ..
               cell:getPositionY())"),
              "3 1 840");
    // 25 from the bottom is 75 below the top, within item 1, which spans 60 to 90.
    tap(50, 25);
    // At the bottom the view cuts a fourth item, 90 to 120, so one cell is added to the three
    // reused.
    EXPECT_EQ(runLua("scripted:setContentOffset({x = 0, y = 0}) return touched .. made"), "1 4");
    EXPECT_EQ(
        runLua(
            "scripted:removeFromParent() return scripted:getCellsInUseCount() + scripted:getFreeCellCount()"),
        "4");
}

// Each source has one fault: a count that is no function, a size that is neither a function nor a
// size, no cell function, or no table at all. Each creation gives nil, so the list has length 0.
TEST_F(TableViews, AScriptsSourceThatIsNotOneMakesNoTableAndHugeCountsAreBounded) {
    EXPECT_EQ(runLua(R"(
        local size = {width = 100, height = 100}
        local cell = function() end
        local made = {
            eng.TableView:create({count = 3, size = size, cell = cell}, size),
            eng.TableView:create({count = function() return 3 end, size = 'big', cell = cell}, size),
            eng.TableView:create({count = function() return 3 end, size = size}, size),
            eng.TableView:create(7, size),
        }
        return #made)"),
              "0");
    // 1e12 items of 10 points are cut to a million, which gives the height of 10000000. Only the
    // ten in view get cells.
    EXPECT_EQ(runLua(R"(
        local huge = eng.TableView:create({count = function() return 1e12 end, size = {width = 100, height = 10},
                                           cell = function() end}, {width = 100, height = 100})
        return huge:getContentSize().height .. ' ' .. huge:getCellsInUseCount())"),
              "10000000 10");
}

TEST_F(TableViews, ALayoutThatFailsLeavesTheTableAbleToLayOutAgain) {
    // A script that puts the view into one of its own cells makes that reload fail.
    EXPECT_EQ(runLua(R"(
        local trap = false
        local view = eng.TableView:create({count = function() return 3 end, size = {width = 100, height = 10},
                                           cell = function(view, cell, index)
                                               if trap and index == 1 then trap = false cell:addChild(view) end
                                           end}, {width = 100, height = 100})
        trap = true
        local failed = not pcall(view.reloadData, view)
        view:removeFromParent()
        view:reloadData()
        return tostring(failed) .. ' ' .. view:getCellsInUseCount())"),
              "true 3");
}

} // namespace
