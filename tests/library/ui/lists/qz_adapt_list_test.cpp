/*
 * Checks a vertical list whose rows take their heights from their items: row geometry, scrolling
 * to a row, snapping after a drag, reloads, touches and the Lua binding. The list supplies counts,
 * sizes and cells to an inner container, which scrolls and keeps the cells in use. Offsets run
 * from the view height minus the content height, at the top, up to 0 at the bottom, so dragging a
 * finger up raises them. Most expected values follow from rows of 40, 60 and 80 with gaps of 10 in
 * a view 100 high. The tests step the scheduler by hand, so nothing glides or snaps until they
 * call for frames.
 */
#include "ui/lists/qz_adapt_list.h"

#include "engine/core/scheduler.h"
#include "engine/input/touch.h"
#include "engine/scene/scene.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <random>
#include <set>
#include <vector>

namespace {

using eng::Point;
using support::runLua;

void frames(int count) {
    // Each frame stands for 16 ms, so the usual 30 frames cover 480 ms, enough for a snap or an
    // animated scroll to end.
    for (int frame = 0; frame < count; ++frame) {
        eng::Scheduler::getInstance()->update(std::chrono::milliseconds(16));
    }
}

eng::Node* item(float height) {
    eng::Node* node = eng::Node::create();
    node->setContentSize({300, height});
    return node;
}

QZArray* itemsOf(std::initializer_list<float> heights) {
    QZArray* items = QZArray::create();
    for (const float height : heights) {
        items->addObject(item(height));
    }
    return items;
}

// Owns the list under test through a counted reference and keeps a plain pointer to its container.
// That pointer is replaced by each show and holds nothing alive, so a test that lets the list go
// must take its own reference to the container first.
class AdaptLists : public support::TouchScene {
protected:
    // A list of 300x100 at the origin of the running scene.
    void show(QZArray* items, float gap = 10, bool onTop = true) {
        list = eng::RefPtr<QZAdaptList>(QZAdaptList::create(items, {300, 100}, gap, onTop));
        director->getRunningScene()->addChild(list.get());
        container = list->getAdaptList();
    }
    void TearDown() override {
        // One test gives up its list before it ends, and others never call show.
        if (list) {
            list->removeFromParent();
        }
        TouchScene::TearDown();
    }
    float offset() const { return container->getContentOffset().y; }
    // Drags finger `id` up by `distance` points in steps of at most 10, the last ones of half a point, so
    // that it is released almost at rest.
    void dragUp(float distance, int id = 0, float x = 150, float y = 10) {
        touch(&GLView::handleTouchesBegin, id, x, y);
        float moved = 0;
        while (moved < distance - 1) {
            // The big steps end one point short of the distance. For 75 they reach 10, 20 and so
            // on to 70, then 74, followed by 74.5 and 75.
            moved += std::min(10.0F, distance - 1 - moved);
            touch(&GLView::handleTouchesMove, id, x, y + moved);
        }
        touch(&GLView::handleTouchesMove, id, x, y + distance - 0.5F);
        touch(&GLView::handleTouchesMove, id, x, y + distance);
        touch(&GLView::handleTouchesEnd, id, x, y + distance);
    }
    std::set<long> usedIndexes() const {
        std::set<long> indexes;
        for (const auto& cell : container->getUsedCells()) {
            indexes.insert(cell->getIdx());
        }
        return indexes;
    }

    eng::RefPtr<QZAdaptList> list;
    QZAdaptListContainer* container = nullptr;
};

TEST_F(AdaptLists, RowsAreAsTallAsTheirItemsAndScrollsToARowAreNotClamped) {
    show(itemsOf({40, 60, 80}));
    // 40 + 60 + 80 and two gaps of 10 make 200, so the top lies at 100 - 200 = -100.
    EXPECT_EQ(list->ContentSizeForAdaptList(container), (eng::Size{300, 200}));
    EXPECT_EQ(offset(), -100);
    // Rows 0 and 1 are in view, at container y 160 and 90; the gap after row 0 belongs to row 1.
    ASSERT_EQ(usedIndexes(), (std::set<long>{0, 1}));
    EXPECT_EQ(container->getUsedCells()[0]->getPositionY(), 160);
    EXPECT_EQ(container->getUsedCells()[1]->getPositionY(), 90);
    // The first call measures from the bottom of the content, where row 2 begins at 0. The second
    // measures down from the top: 40 + 10 + 60 + 10 = 120.
    EXPECT_EQ(container->_offsetFromIndex(2).y, 0);
    EXPECT_EQ(container->__offsetFromIndex(2).y, 120);
    // 45 points below the top is inside the gap from 40 to 50, which counts as row 1.
    EXPECT_EQ(container->__IndexFromOffset({0, 45}), 1);
    EXPECT_EQ(container->getInShowCells(), (Point{0, 1}));
    // The cell holds its item as the child of tag 100.
    EXPECT_EQ(container->getUsedCells()[1]->getChildByTag(QZAdaptList::kItemTag),
              list->getDataList()->objectAtIndex(1));

    // With true, the row's top, at 150, meets the view's top: 100 - 150 = -50. With false, its
    // bottom, at 90, meets the view's bottom: -90.
    list->scrollToIndex(1, true, false);
    EXPECT_EQ(offset(), -50);
    list->scrollToIndex(1, false, false);
    EXPECT_EQ(offset(), -90);
    list->scrollToIndex(2, true, false);
    // Row 2's top is at 80, so the offset is 100 - 80 = 20. That is beyond the normal end at 0,
    // and row 2 alone stays in view.
    EXPECT_EQ(offset(), 20);
    EXPECT_EQ(usedIndexes(), (std::set<long>{2}));
}

TEST_F(AdaptLists, HeightsAreScaledAndCutToWholePointsRowByRow) {
    QZArray* items = itemsOf({10.6F, 10.6F});
    show(items, 0);
    // Each row is cut to 10 before adding. Cutting only the sum of 21.2 would give 21.
    EXPECT_EQ(list->ContentSizeForAdaptList(container).height, 20);
    auto* scaled = dynamic_cast<eng::Node*>(items->objectAtIndex(0));
    scaled->setContentSize({300, 30});
    scaled->setScaleY(0.5F);
    // The scaled row counts 30 * 0.5 = 15 and the other still 10.
    EXPECT_EQ(list->ContentSizeForAdaptList(container).height, 25);
    // Raised to the view.
    EXPECT_EQ(container->getContentSize().height, 100);
}

TEST_F(AdaptLists, AFarIndexOrAnOddGapEndsAtOnceWithAnOffsetHeldInRange) {
    show(itemsOf({40, 60, 80}));
    // Rows past the items add the gap each: index 1,000 lies 3 rows and 997 gaps below the top.
    list->scrollToIndex(1000, true, false);
    EXPECT_EQ(offset(), 40 + 60 + 80 + 1000 * 10 + 100 - 200);
    list->scrollToIndex(2147483647, true, false);
    // 2147483520 is the largest float below 2 to the power of 31. The real distance, over 21
    // billion points with a gap of 10, is held there.
    EXPECT_EQ(offset(), 2147483520.0F + 100 - 200);
    list->scrollToIndex(2147483647, false, false);
    EXPECT_TRUE(std::isfinite(offset()));

    // Two gaps of 3e38 already exceed what a float can hold, so the sums have to be bounded as
    // well as the gap itself.
    const float gaps[] = {std::nanf(""), std::numeric_limits<float>::infinity(), 3e38F, -3e38F};
    for (const float gap : gaps) {
        list->setItemGap(gap);
        const float height = list->ContentSizeForAdaptList(container).height;
        EXPECT_TRUE(std::isfinite(height)) << gap;
        list->scrollToIndex(5, true, false);
        EXPECT_TRUE(std::isfinite(offset())) << gap;
    }
}

struct Snap {
    int stage;
    float dragged; // from the top, at -100
    float rest;
};

TEST_F(AdaptLists, AScrollAtRestSnapsAnItemEdgeToTheStagesEdgeOnce) {
    // Rows 40, 60, 80 with a gap of 10: released near -70, row 0 goes just above the view; near -90 its
    // top comes to the view's top. In stage 1, near -25 row 2's bottom comes to the bottom edge, near -60
    // its top.
    for (const Snap snap : {Snap{0, 30, -60}, Snap{0, 10, -100}, Snap{1, 75, 0}, Snap{1, 40, -80}}) {
        show(itemsOf({40, 60, 80}));
        list->setCellAdaptStage(snap.stage);
        dragUp(snap.dragged);
        frames(30);
        EXPECT_EQ(offset(), snap.rest) << "stage " << snap.stage << ", dragged " << snap.dragged;
        // The old list has to leave the scene before the next one is shown at the same place, or
        // both would get the touches.
        list->removeFromParent();
    }
}

TEST_F(AdaptLists, NoSnapAtTheEndsWhileDraggingOrWithSnappingOff) {
    show(itemsOf({40, 60, 80}));
    touch(&GLView::handleTouchesBegin, 0, 150, 10);
    touch(&GLView::handleTouchesMove, 0, 150, 40);
    touch(&GLView::handleTouchesMove, 0, 150, 40.5F);
    frames(30);
    // The finger is still down after 30 frames, so the content stays where it was dragged, at -100
    // + 30.5. Only the release lets it snap to -60.
    EXPECT_EQ(offset(), -69.5F);
    touch(&GLView::handleTouchesEnd, 0, 150, 40.5F);
    frames(30);
    EXPECT_EQ(offset(), -60);

    list->isAdaptCell(false);
    dragUp(10);
    frames(30);
    // Ten points on from -60 with no snap. The tolerance of 1 leaves room for the little glide
    // that the slow release may cause.
    EXPECT_NEAR(offset(), -50, 1);
    list->isAdaptCell(true);
    // Snapping is on again, but in stage 2 the content still rests where the drag left it.
    list->setCellAdaptStage(2);
    dragUp(10);
    frames(30);
    EXPECT_NEAR(offset(), -40, 1);
}

TEST_F(AdaptLists, TheBottomSnapOfALongListStaysWhereTheScrollEnded) {
    QZArray* items = QZArray::create();
    for (int row = 0; row < 100; ++row) {
        items->addObject(item(40));
    }
    show(items, 0);
    list->setCellAdaptStage(1);
    // The content is 4000 high, so this is far from both ends. The drag brings it to -2015, inside
    // row 49, which spans 2000 to 2040 from the bottom.
    container->setContentOffset({0, -2025}, false);
    dragUp(10);
    frames(30);
    // Row 49's bottom on the view's bottom edge, not held at fixed limits.
    EXPECT_EQ(offset(), -2000);
}

TEST_F(AdaptLists, AScriptsAnimatedScrollRunsToItsEndOnceTheSnapHasBeenMade) {
    QZArray* items = QZArray::create();
    for (int row = 0; row < 20; ++row) {
        items->addObject(item(40));
    }
    show(items, 10);
    // Makes the one snap due after a drag happen first, so that the animated scroll below starts
    // with none pending.
    dragUp(30);
    frames(30);
    list->scrollToIndex(10, true, true);
    frames(30);
    // Ten rows of 40 with their gaps put row 10 at 500 below the top. The content is 20 * 40 + 19
    // * 10 = 990 high, so the offset is -390.
    EXPECT_EQ(offset(), 500 + 100 - container->getContentSize().height);
}

TEST_F(AdaptLists, ATouchEndedOutOfPlayIsStillLetGo) {
    show(itemsOf({40, 60, 80}));
    touch(&GLView::handleTouchesBegin, 0, 150, 10);
    // The container is hidden between begin and end, so the end reaches one that is out of play.
    // It must drop the finger all the same.
    container->setVisible(false);
    touch(&GLView::handleTouchesEnd, 0, 150, 10);
    container->setVisible(true);
    EXPECT_FALSE(container->isDragging());
    list->isAdaptCell(false);
    touch(&GLView::handleTouchesBegin, 1, 150, 10);
    touch(&GLView::handleTouchesMove, 1, 150, 30);
    // Finger 1 moves the content by its full 20 points, from -100 to -80, so finger 0 no longer
    // plays a part.
    EXPECT_EQ(offset(), -80);
    touch(&GLView::handleTouchesEnd, 1, 150, 30);
    // Becoming valid lets go of a touch held.
    touch(&GLView::handleTouchesBegin, 2, 150, 10);
    container->setValid(true);
    EXPECT_FALSE(container->isDragging());
}

// Records the row index of each touched cell in order; the scroll and zoom calls it must implement
// do nothing.
class Taps : public QZAdaptListContainerDelegate {
public:
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void AdaptListCellTouched(QZAdaptListContainer*, eng::TableViewCell* cell) override {
        tapped.push_back(cell->getIdx());
    }
    std::vector<long> tapped;
};

TEST_F(AdaptLists, ATapWithoutMoveTellsTheDelegateItsRowAndAGapBelongsToTheRowBelow) {
    show(itemsOf({40, 60, 80}));
    Taps taps;
    container->setDelegate(&taps);
    tap(150, 80); // row 0, 20 points below the top
    tap(150, 55); // in the gap after row 0
    // A touch that moves is a drag and must add no row to the record.
    dragUp(20);
    // The delegate lives on this test's stack while the container lives on into TearDown, so it
    // has to be taken off before the test returns.
    container->setDelegate(nullptr);
    EXPECT_EQ(taps.tapped, (std::vector<long>{0, 1}));
}

TEST_F(AdaptLists, TheArrayHeldIsKeptAndNoArrayCountsAsEmpty) {
    show(nullptr);
    EXPECT_EQ(list->numberOfCellsInAdaptList(container), 0U);
    // Without rows the content is as large as the view.
    EXPECT_EQ(container->getContentSize(), (eng::Size{300, 100}));
    EXPECT_TRUE(container->getUsedCells().empty());
    // Asking for a row that does not exist still gives a cell, just one without an item.
    EXPECT_EQ(list->AdaptListCellAtIndex(container, 0)->getChildrenCount(), 0U);

    QZArray* items = itemsOf({40, 60});
    list->setDataList(items);
    // A null array is ignored and the held one stays. Setting the held array again must not let go
    // of it either.
    list->setDataList(nullptr);
    list->setDataList(list->getDataList());
    // Drops the references that wait in the pool, so the array has to live on through the list's
    // own.
    eng::drainAutoreleasePool();
    ASSERT_EQ(list->getDataList(), items);
    EXPECT_EQ(items->count(), 2);
    list->reloadData();
    EXPECT_EQ(usedIndexes(), (std::set<long>{0, 1}));
}

TEST_F(AdaptLists, AReloadCanKeepTheDistanceFromTheTopOnce) {
    QZArray* items = QZArray::create();
    for (int row = 0; row < 10; ++row) {
        items->addObject(item(40));
    }
    show(items, 10, true);
    list->isAdaptCell(false);
    // Ten rows make 490, so the top is at -390 and this sets -270. With two more rows the top is
    // at -490, and keeping the distance of 120 means -370.
    container->setContentOffset({0, container->minContainerOffset().y + 120}, false);
    items->addObject(item(40));
    items->addObject(item(40));
    list->setReloadEndReturn(true);
    list->reloadData();
    EXPECT_EQ(offset() - container->minContainerOffset().y, 120);
    // The reload uses the flag up, so the next one goes back to the top.
    EXPECT_FALSE(list->getReloadEndReturn());
    list->reloadData();
    EXPECT_EQ(offset(), container->minContainerOffset().y);
}

TEST_F(AdaptLists, TheInShowHandlerGetsOneBasedRowsAndMayDestroyTheList) {
    show(itemsOf({40, 60, 80}));
    ASSERT_EQ(runLua(R"(
        shown = ''
        local list = eng.Director:getInstance():getRunningScene():getChildren()[1]
        list:registerInShowCellsFunc(function(map)
            shown = shown .. map.topIndex .. '-' .. map.bottomIndex .. ' '
            if map.topIndex == 3 then list:removeFromParent() end
        end)
        list:scrollToIndex(1, true, false)
        list:scrollToIndex(2, true, false)
        return shown)"),
              "2-3 3-3 ");
    // The list has gone with the scene's reference; the container, held, forgot it.
    const eng::RefPtr<QZAdaptListContainer> held(container);
    // Gives up the fixture's reference, then the pool's and the script's, so that the list is
    // really destroyed and only the container remains.
    list = eng::RefPtr<QZAdaptList>();
    eng::drainAutoreleasePool();
    runLua("collectgarbage() collectgarbage()");
    eng::drainAutoreleasePool();
    EXPECT_EQ(held->getDataSource(), nullptr);
    EXPECT_EQ(held->getDelegate(), nullptr);
    // With neither data source nor delegate, scrolling and reloading must still do no harm.
    held->setContentOffset({0, -10});
    held->reloadData();
}

TEST_F(AdaptLists, AnInShowHandlerThatReloadsLeavesOneCellPerRow) {
    QZArray* items = QZArray::create();
    for (int row = 0; row < 30; ++row) {
        // Heights repeat as 15, 25, 35 and 45, so a row's place cannot come from a single row
        // height.
        items->addObject(item(static_cast<float>(15 + row % 4 * 10)));
    }
    show(items, 2);
    ASSERT_EQ(runLua(R"(
        local list = eng.Director:getInstance():getRunningScene():getChildren()[1]
        local reloads = 0
        list:registerInShowCellsFunc(function()
            if reloads < 3 then reloads = reloads + 1 list:reloadData() end
        end)
        list:scrollToIndex(12, true, false)
        return reloads)"),
              "3");
    const Point shown = container->getInShowCells();
    // A multiset keeps duplicates, so a second cell for the same row shows up as a count of 2. The
    // size check after the loop rules out cells for rows outside the view.
    std::multiset<long> indexes;
    for (const auto& cell : container->getUsedCells()) {
        indexes.insert(cell->getIdx());
    }
    for (long row = static_cast<long>(shown.x); row <= static_cast<long>(shown.y); ++row) {
        EXPECT_EQ(indexes.count(row), 1U) << "row " << row;
    }
    EXPECT_EQ(indexes.size(), static_cast<std::size_t>(shown.y - shown.x + 1));
}

TEST_F(AdaptLists, ObjectsFromNewAreSafeToCallAndNegativeViewSidesAreZero) {
    // The width of -10 is read back as 0 while 50 is kept. In the result, 0-1 is not a range: it
    // is 0 from the first index call followed by -1 from the second.
    EXPECT_EQ(runLua(R"(
        local list = QZAdaptList:new()
        list:setViewSize({width = -10, height = 50})
        local size = list:getViewSize()
        list:scrollToTop(true) list:scrollToBottom() list:scrollToIndex(3, true, false) list:reloadData()
        list:isAdaptCell(false) list:setCellAdaptStage(1) list:registerInShowCellsFunc(function() end)
        list:registerItemCreateFunc(3, function() end) list:unregisterItemCreateFunc()
        list:setShieldTouchOutOfView(false) list:scrollViewLocationVerification()
        local cell = list:AdaptListCellAtIndex(nil, 0)
        local container = QZAdaptListContainer:new()
        container:reloadData() container:updateCellAtIndex(0) container:setValid(true)
        container:scrollViewDidScroll(nil) container:setContentOffset({x = 0, y = 5})
        local rows = container:_IndexFromOffset({x = 0, y = 0}) .. container:__IndexFromOffset({x = 0, y = 0})
        return size.width .. 'x' .. size.height .. ' ' .. list:numberOfCellsInAdaptList(nil) .. ' ' ..
            cell:getChildrenCount() .. ' ' .. rows .. ' ' .. tostring(container:dequeueCell()))"),
              "0x50 0 0 0-1 nil");
}

TEST_F(AdaptLists, ScriptsBuildOneThatShowsItsItemsAndTakesDragsFromThem) {
    // Heights run from 25 to 80 and add up to 630; 11 gaps of 4 make 674. The last argument is
    // false, so the list opens at the bottom, where row 11 fills 0 to 80 and row 10 begins at 84.
    // The 100 is the tag that the list gives an item in its cell.
    EXPECT_EQ(runLua(R"(
        local items = QZArray:create()
        for i = 1, 12 do
            local row = QZUIComponent:create()
            row:setContentSize({width = 300, height = 20 + i * 5})
            row:registerScriptFunc(function() end)
            items:addObject(row)
        end
        local list = QZAdaptList:create(items, {width = 300, height = 100}, 4, false)
        eng.Director:getInstance():getRunningScene():addChild(list)
        local container = list:getAdaptList()
        local shown = list:getInShowCells()
        local content = list:ContentSizeForAdaptList(container)
        return shown.x .. '-' .. shown.y .. ' ' .. content.height .. ' ' ..
            items:objectAtIndex(11):getTag() .. ' ' .. tostring(container:getDataSource() == list))"),
              "10-11 674 100 true");
    // A drag that begins on a row's component moves the content down past the threshold only.
    touch(&GLView::handleTouchesBegin, 0, 150, 50);
    // Four points are below the threshold, so nothing moves. The next move counts from where the
    // touch began, 50 - 30 = 20, not from the point where the threshold was passed.
    touch(&GLView::handleTouchesMove, 0, 150, 46);
    EXPECT_EQ(runLua("return eng.Director:getInstance():getRunningScene():getChildren()[1]:getAdaptList()"
                     ":getContentOffset().y"),
              "0");
    touch(&GLView::handleTouchesMove, 0, 150, 30);
    EXPECT_EQ(runLua("return eng.Director:getInstance():getRunningScene():getChildren()[1]:getAdaptList()"
                     ":getContentOffset().y"),
              "-20");
    touch(&GLView::handleTouchesEnd, 0, 150, 30);
    // This list was made by the script and is not held by the fixture, so TearDown would not
    // remove it.
    runLua("eng.Director:getInstance():getRunningScene():getChildren()[1]:removeFromParent()");
}

TEST_F(AdaptLists, TheClassTablesAreThoseOfTheComponentModule) {
    // The two interface tables offer methods but no constructor, and a call on an object of the
    // wrong class fails with the bound function's name in its message. In the result, 50 is the
    // row of 30 raised to the view's height, and the last 0 says that create with one argument too
    // many returns no value at all.
    EXPECT_EQ(runLua(R"(
        assert(QZAdaptListContainerDataSource.new == nil and QZAdaptListContainerDelegate.new == nil, 'no new')
        assert(type(QZAdaptListContainerDelegate.AdaptListCellTouched) == 'function', 'the delegate')
        assert(type(QZAdaptListContainerDataSource.numberOfCellsInAdaptList) == 'function', 'the data source')
        local ok, message = pcall(QZAdaptList.reloadData, QZUIComponent:create())
        assert(not ok and message:find('lua_quazel_component_QZAdaptList_reloadData', 1, true), message)
        local items = QZArray:create()
        items:addObject(eng.Node:create())
        items:objectAtIndex(0):setContentSize({width = 10, height = 30})
        local list = QZAdaptList:create(items, {width = 100, height = 50}, 2, true)
        container = QZAdaptListContainer:create(list, {width = 100, height = 50}, nil, false)
        container:retain()
        local cell = container:dequeueCell()
        local rows = container:getInShowCells()
        local made = list:AdaptListCellAtIndex(container, 0)
        return tostring(container:getDataSource() == list) .. ' ' .. rows.x .. '-' .. rows.y .. ' ' ..
            container:getContentSize().height .. ' ' .. tostring(cell) .. ' ' .. made:getChildrenCount() .. ' ' ..
            select('#', QZAdaptList:create(items, {width = 1, height = 1}, 0, true, 5)))"),
              "true 0-0 50 nil 1 0");
    // A container that a script gave the list to forgets it when the list goes.
    eng::drainAutoreleasePool();
    runLua("collectgarbage() collectgarbage()");
    eng::drainAutoreleasePool();
    // The container was retained by the script, so it outlives its data source. It must answer nil
    // for it and still take a reload and a scroll, after which the script gives back its own
    // reference.
    EXPECT_EQ(runLua(R"(
        container:reloadData()
        container:setContentOffset({x = 0, y = -20})
        local gone = tostring(container:getDataSource())
        container:release()
        container = nil
        return gone)"),
              "nil");
}

// Random drags, inserts, removals and reloads: once everything has come to rest, every row in view has
// exactly one cell, and no other row has one.
TEST_F(AdaptLists, RandomUseLeavesOneCellForEachRowInViewAndNoneElse) {
    // The seed fixes the sequence of choices. The heights also depend on the standard library,
    // whose real distributions may differ from one another.
    std::mt19937 random(20261229);
    std::uniform_real_distribution<float> height(5, 90);
    QZArray* items = QZArray::create();
    for (int row = 0; row < 40; ++row) {
        items->addObject(item(height(random)));
    }
    show(items, 6);
    for (int step = 0; step < 300; ++step) {
        switch (random() % 6) {
        case 0:
            items->insertObject(item(height(random)), static_cast<long>(random() % (items->count() + 1)));
            // The list reads the same array, so every edit is followed at once by a reload;
            // otherwise its cells would still follow the old rows.
            list->reloadData();
            break;
        case 1:
            if (items->count() > 0) {
                items->removeObjectAtIndex(static_cast<long>(random() % items->count()));
                list->reloadData();
            }
            break;
        case 2:
            list->setCellAdaptStage(static_cast<int>(random() % 3));
            list->reloadData();
            break;
        default: {
            const float from = 5 + static_cast<float>(random() % 90);
            const float to = 5 + static_cast<float>(random() % 90);
            touch(&GLView::handleTouchesBegin, 0, 150, from);
            touch(&GLView::handleTouchesMove, 0, 150, (from + to) / 2);
            touch(&GLView::handleTouchesMove, 0, 150, to);
            touch(&GLView::handleTouchesEnd, 0, 150, to);
            // Runs 0 to 19 frames, so the next edit or drag often meets a list that is still
            // gliding or snapping.
            frames(static_cast<int>(random() % 20));
        }
        }
    }
    // 600 frames, or 9.6 seconds, let the last movement end. The comparison below holds only at
    // rest, hence the assertion on scrolling.
    frames(600);
    ASSERT_FALSE(container->isScrolling());
    const Point shown = container->getInShowCells();
    std::multiset<long> indexes;
    for (const auto& cell : container->getUsedCells()) {
        indexes.insert(cell->getIdx());
        EXPECT_EQ(cell->getParent(), container->getContainer());
        // A cell must show the item now at its index, not one it held before an insert or removal
        // shifted the rows.
        EXPECT_EQ(cell->getChildByTag(QZAdaptList::kItemTag), items->objectAtIndex(cell->getIdx()));
    }
    for (long row = static_cast<long>(shown.x); row <= static_cast<long>(shown.y); ++row) {
        EXPECT_EQ(indexes.count(row), 1U) << "row " << row;
    }
    // Each row in view was found once, so an equal total leaves no cell for another row.
    EXPECT_EQ(indexes.size(), static_cast<std::size_t>(shown.y - shown.x + 1));
}

} // namespace
