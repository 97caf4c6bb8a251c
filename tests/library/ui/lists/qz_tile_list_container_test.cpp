#include "ui/lists/qz_tile_list_container.h"

#include "engine/core/scheduler.h"
#include "engine/input/touch.h"
#include "engine/scene/scene.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <set>
#include <string>

namespace {

using eng::Point;
using eng::Size;

// A grid of n cells in lines of `count`, each cell of `cell` with `gap` after it, that counts the cells
// it makes and the taps it is told of.
class Grid : public QZTileListContainerDataSource, public QZTileListContainerDelegate {
public:
    Size cellSizeForTileList(QZTileListContainer*) override { return cell; }
    eng::TableViewCell* TileListCellAtIndex(QZTileListContainer* container, unsigned int) override {
        if (eng::TableViewCell* reused = container->dequeueCell()) {
            return reused;
        }
        ++made;
        return eng::TableViewCell::create();
    }
    unsigned int numberOfCellsInTileList(QZTileListContainer*) override { return n; }
    unsigned int rowHeightOrcolWidth(QZTileListContainer*) override { return 0; }
    unsigned int rowOrcolCount(QZTileListContainer*) override { return count; }
    Point itemGap(QZTileListContainer*) override { return gap; }
    Size ContentSizeForTileList(QZTileListContainer*) override {
        const float lines = count ? std::ceil(static_cast<float>(n) / static_cast<float>(count)) : 0;
        return vertical ? Size{view.width, lines * (cell.height + gap.y) - gap.y}
                        : Size{lines * (cell.width + gap.x) - gap.x, view.height};
    }
    // The line of the index at the view's start edge.
    float IndexOffset(int index, QZHAlignmentType, QZTileListContainer* container) override {
        const float line = std::floor(static_cast<float>(index) / static_cast<float>(count));
        return vertical ? container->minContainerOffset().y + line * (cell.height + gap.y)
                        : -line * (cell.width + gap.x);
    }
    void removeDataSourceAtIndex(QZTileListContainer*, unsigned int) override { --n; }
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void tileListCellTouched(QZTileListContainer*, eng::TableViewCell* tapped) override {
        taps.push_back(tapped->getIdx());
    }

    unsigned int n = 30;
    unsigned int count = 3;
    Size cell{90, 50};
    Point gap{10, 10};
    Size view{300, 200};
    bool vertical = true;
    int made = 0;
    std::vector<long> taps;
};

class TileContainers : public support::TouchScene {
protected:
    void TearDown() override {
        if (list) {
            list->setDataSource(nullptr);
            list->setDelegate(nullptr);
            list->removeFromParent();
        }
        TouchScene::TearDown();
    }
    void make(int direction = 1) {
        grid.vertical = direction == 1;
        list = eng::RefPtr<QZTileListContainer>(
            QZTileListContainer::create(&grid, grid.view, nullptr, direction));
        list->setDelegate(&grid);
        director->getRunningScene()->addChild(list.get());
    }
    // The indexes of the cells in use, in order.
    std::string cells() const {
        std::set<long> indexes;
        for (const auto& cell : list->getUsedCells()) {
            indexes.insert(cell->getIdx());
        }
        std::string text;
        for (const long index : indexes) {
            text += std::to_string(index) + " ";
        }
        return text;
    }
    // Every index in use has exactly one cell, which sits at the index's place.
    void expectOneCellEach() const {
        std::multiset<long> indexes;
        for (const auto& cell : list->getUsedCells()) {
            indexes.insert(cell->getIdx());
            EXPECT_EQ(cell->getParent(), list->getContainer());
        }
        for (const long index : indexes) {
            EXPECT_EQ(indexes.count(index), 1U) << index;
            ASSERT_NE(list->cellAtIndex(static_cast<unsigned int>(index)), nullptr) << index;
        }
    }
    static void frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            eng::Scheduler::getInstance()->update(std::chrono::milliseconds(16));
        }
    }
    static std::string point(Point p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

    Grid grid;
    eng::RefPtr<QZTileListContainer> list;
};

TEST_F(TileContainers, OnlyTheLinesInViewHaveCellsAndScrollingReusesThem) {
    make();
    EXPECT_EQ(list->getContainer()->getContentSize(), (Size{300, 590}));
    EXPECT_EQ(list->getContentOffset().y, -390);
    EXPECT_EQ(cells(), "0 1 2 3 4 5 6 7 8 9 10 11 ");
    EXPECT_EQ(point(list->getInShowCell()), "0,12");
    EXPECT_EQ(point(list->cellAtIndex(4)->getPosition()), "100,480");

    list->setContentOffset({0, -320});
    EXPECT_EQ(cells(), "2 3 4 5 6 7 8 9 10 11 12 13 14 ");
    EXPECT_EQ(point(list->getInShowCell()), "6,15");
    EXPECT_EQ(list->getFreeCellCount(), 0U);
    expectOneCellEach();

    // Down to the end and back, twice: once there are enough cells for a view, none is made.
    const auto pass = [&] {
        for (float y = -390; y <= 0; y += 7) {
            list->setContentOffset({0, y});
        }
        for (float y = 0; y >= -390; y -= 7) {
            list->setContentOffset({0, y});
        }
    };
    pass();
    const int made = grid.made;
    EXPECT_LE(made, 16);
    pass();
    EXPECT_EQ(grid.made, made);
    expectOneCellEach();
}

TEST_F(TileContainers, AHitLandsOnTheCellLaidOutThereOrOnNothingInAGap) {
    make();
    const auto at = [&](Point p) { return list->_indexFromOffset(p); };
    EXPECT_EQ(at({150, 500}), 4);
    EXPECT_EQ(at({150, 535}), -1);
    EXPECT_EQ(at({95, 500}), -1);

    // Horizontal, short and long: the middle of every cell, and each corner just inside it, hits that cell;
    // just past its far edges lies the gap.
    for (const unsigned int n : {5U, 3001U}) {
        SCOPED_TRACE(n);
        list->setDataSource(nullptr);
        grid = Grid();
        grid.n = n;
        grid.count = 2;
        grid.cell = {80, 90};
        make(0);
        EXPECT_EQ(point(list->_offsetFromIndex(2)), "90,100");
        EXPECT_EQ(point(list->_offsetFromIndex(3)), "90,0");
        for (unsigned int i = 0; i < n; i += (n > 100 ? 97 : 1)) {
            const Point p = list->_offsetFromIndex(i);
            EXPECT_EQ(at({p.x + 40, p.y + 45}), static_cast<int>(i)) << i;
            EXPECT_EQ(at({p.x + 0.5F, p.y + 89.5F}), static_cast<int>(i)) << i;
            EXPECT_EQ(at({p.x + 85, p.y + 45}), -1) << i;
            EXPECT_EQ(at({p.x + 40, p.y + 95}), -1) << i;
        }
    }
}

TEST_F(TileContainers, RemovingACellSlidesTheLaterOnesBackAndKeepsTheIndexesTrue) {
    make();
    list->setContentOffset({0, -320}); // cells 2 to 14
    list->removeCellAtIndex(7);
    EXPECT_EQ(grid.n, 29U);
    EXPECT_EQ(cells(), "2 3 4 5 6 7 8 9 10 11 12 13 14 ");
    expectOneCellEach();
    // Cells before the item stay, the later ones slide to the place one before theirs.
    EXPECT_EQ(point(list->cellAtIndex(6)->getPosition()), "0,420");
    frames(20);
    EXPECT_EQ(point(list->cellAtIndex(7)->getPosition()), point(list->_offsetFromIndex(7)));
    EXPECT_EQ(point(list->cellAtIndex(14)->getPosition()), point(list->_offsetFromIndex(14)));

    // An item before the view: every cell moves back one place, none is lost or doubled.
    list->removeCellAtIndex(0);
    EXPECT_EQ(cells(), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 ");
    expectOneCellEach();
    // The last item only gives up its cell.
    list->setContentOffset({0, 0});
    const unsigned int last = grid.n - 1;
    ASSERT_NE(list->cellAtIndex(last), nullptr);
    list->removeCellAtIndex(last);
    EXPECT_EQ(list->cellAtIndex(last), nullptr);
    expectOneCellEach();
    // One second on, a vertical container takes the shorter content, keeping its items at the top.
    frames(70);
    EXPECT_EQ(list->getContainer()->getContentSize().height, grid.ContentSizeForTileList(nullptr).height);
    expectOneCellEach();
}

TEST_F(TileContainers, AWrapAroundJumpFillsTheViewThereAndNeverJumpsAgainInside) {
    grid.n = 60;
    make();
    // The head trigger at the first line jumps to the second copy of the items, where the last index kept
    // (41) is the tail trigger, which would jump back at once.
    list->setUnlimitedScrollIndex(0, 30, 41, 0);
    list->setIsUnlimitedScroll(true);
    EXPECT_TRUE(list->getVerifiable());
    list->setContentOffset({0, -989});
    EXPECT_EQ(list->getContentOffset().y, -390);
    expectOneCellEach();
    // Every cell the view shows is visible, every other one hidden.
    int shown = 0;
    for (const auto& cell : list->getUsedCells()) {
        EXPECT_EQ(cell->isVisible(), list->isNodeVisible(cell.get())) << cell->getIdx();
        shown += cell->isVisible() ? 1 : 0;
    }
    EXPECT_GE(shown, 12);
    const Point range = list->getInShowCell();
    for (int k = static_cast<int>(range.x); k < static_cast<int>(range.y); ++k) {
        ASSERT_NE(list->cellAtIndex(static_cast<unsigned int>(k)), nullptr) << k;
        EXPECT_TRUE(list->cellAtIndex(static_cast<unsigned int>(k))->isVisible()) << k;
    }
}

TEST_F(TileContainers, AReloadHandsEachIndexBackTheCellItHad) {
    make();
    std::vector<const eng::TableViewCell*> before;
    for (unsigned int k = 0; k <= 11; ++k) {
        before.push_back(list->cellAtIndex(k));
    }
    list->reloadData();
    for (unsigned int k = 0; k <= 11; ++k) {
        EXPECT_EQ(list->cellAtIndex(k), before[k]) << k;
    }
}

TEST_F(TileContainers, HorizontalEveryColumnInViewHasItsCells) {
    grid.n = 301;
    grid.count = 2;
    grid.cell = {80, 90};
    make(0);
    const float end = list->minContainerOffset().x;
    for (float x = 0; x >= end; x -= 13) {
        list->setContentOffset({x, 0});
        expectOneCellEach();
        for (unsigned int k = 0; k < grid.n; ++k) {
            const float left = list->_offsetFromIndex(k).x + x;
            if (left + grid.cell.width > 0 && left < grid.view.width) {
                ASSERT_NE(list->cellAtIndex(k), nullptr) << k << " at " << x;
            }
        }
    }
}

TEST_F(TileContainers, CellsHiddenOutOfViewWhileWrappingShowAgainOnceItIsOff) {
    make();
    list->setUnlimitedScrollIndex(-1, 0, -1, 0);
    list->setIsUnlimitedScroll(true);
    list->setContentOffset({0, -320});
    ASSERT_NE(list->cellAtIndex(2), nullptr);
    EXPECT_FALSE(list->cellAtIndex(2)->isVisible());
    list->setIsUnlimitedScroll(false);
    list->setContentOffset({0, -390});
    for (const auto& cell : list->getUsedCells()) {
        EXPECT_TRUE(cell->isVisible()) << cell->getIdx();
    }
}

TEST_F(TileContainers, WithScrollUpdatesOffAFreshCellForAnIndexReplacesItsOldOne) {
    make();
    list->setScrollUpdate(false);
    list->updateCellAtIndex(4);
    list->updateCellAtIndex(4);
    expectOneCellEach();
    EXPECT_EQ(cells(), "0 1 2 3 4 5 6 7 8 9 10 11 ");
    list->setContentOffset({0, 0});
    EXPECT_EQ(cells(), "0 1 2 3 4 5 6 7 8 9 10 11 ");

    // Back on, the next report fills the view where it stands.
    list->setScrollUpdate(true);
    list->setContentOffset({0, 0});
    EXPECT_EQ(cells(), "18 19 20 21 22 23 24 25 26 27 28 29 ");
    expectOneCellEach();
}

TEST_F(TileContainers, ALineOfNoCellsOrOfNoExtentShowsNothingAndAGapOfNoneIsFine) {
    for (const auto& [count, cell, gap, cellsShown] :
         std::vector<std::tuple<unsigned int, Size, Point, std::string>>{
             {0, {90, 50}, {10, 10}, ""},
             {3, {90, 0.5F}, {0, 0.4F}, ""},
             {3, {100, 50}, {0, 0}, "0 1 2 3 4 5 6 7 8 9 10 11 "}}) {
        SCOPED_TRACE(count);
        if (list) {
            list->setDataSource(nullptr);
            list->removeFromParent();
        }
        grid = Grid();
        grid.count = count;
        grid.cell = cell;
        grid.gap = gap;
        make();
        list->setContentOffset({0, -100});
        list->updateCellAtIndex(3);
        list->insertCellAtIndex(1);
        list->removeCellAtIndex(1);
        list->reloadData();
        EXPECT_EQ(cells(), cellsShown);
        EXPECT_LE(list->_indexFromOffset({10, 10}), 29);
    }
}

TEST_F(TileContainers, TapsHitTheCellUnderAnUnmovedTouchAndEveryEndLetsTheTouchGo) {
    make();
    // The view shows container y 390 to 590 at world y 0 to 200: item 4 lies at world (100..190, 90..140).
    tap(150, 110);
    EXPECT_EQ(grid.taps, (std::vector<long>{4}));
    tap(150, 145);
    EXPECT_EQ(grid.taps.size(), 1U);
    EXPECT_EQ(list->getTouchCount(), 0);

    // An invalid container taps nothing, and still lets go of the touch.
    list->setValid(false);
    tap(150, 110);
    EXPECT_EQ(list->getTouchCount(), 0);
    list->setDelegate(nullptr);
    list->setValid(true);
    touch(&GLView::handleTouchesBegin, 0, 150, 110);
    EXPECT_EQ(list->getTouchCount(), 1);
    list->setDelegate(nullptr);
    touch(&GLView::handleTouchesEnd, 0, 150, 110);
    EXPECT_EQ(list->getTouchCount(), 0);
    list->setDelegate(&grid);
    tap(150, 110);
    EXPECT_EQ(grid.taps.size(), 2U);
}

TEST_F(TileContainers, SeededRandomDragsInsertsRemovalsAndReloadsLeaveOneCellPerIndexInView) {
    grid.n = 200;
    make();
    std::mt19937 random(20261229);
    for (int step = 0; step < 300; ++step) {
        switch (random() % 6) {
        case 0:
        case 1: {
            const float x = 150;
            const float y = 20 + static_cast<float>(random() % 160);
            const float to = 20 + static_cast<float>(random() % 160);
            touch(&GLView::handleTouchesBegin, 0, x, y);
            touch(&GLView::handleTouchesMove, 0, x, (y + to) / 2);
            touch(&GLView::handleTouchesMove, 0, x, to);
            touch(&GLView::handleTouchesEnd, 0, x, to);
            frames(static_cast<int>(random() % 30));
            break;
        }
        case 2:
            if (grid.n < 400) {
                ++grid.n;
                list->insertCellAtIndex(random() % grid.n);
            }
            break;
        case 3:
            if (grid.n > 1) {
                list->removeCellAtIndex(random() % grid.n);
                frames(static_cast<int>(random() % 80));
            }
            break;
        case 4:
            list->reloadData();
            break;
        default:
            list->setContentOffset({0, -static_cast<float>(random() % 12000)});
            break;
        }
    }
    frames(400);
    list->setContentOffset(list->getContentOffset());
    expectOneCellEach();
    const Point range = list->getInShowCell();
    for (int k = static_cast<int>(range.x); k < static_cast<int>(range.y); ++k) {
        EXPECT_NE(list->cellAtIndex(static_cast<unsigned int>(k)), nullptr) << k;
    }
    // Besides those: the line before, with the cell before it, and the cell after.
    for (const auto& cell : list->getUsedCells()) {
        EXPECT_GE(cell->getIdx(), static_cast<long>(range.x) - 4);
        EXPECT_LE(cell->getIdx(), static_cast<long>(range.y));
    }
}

TEST_F(TileContainers, ScriptsMakeOneWithNewAndCallItSafely) {
    EXPECT_EQ(support::runLua(R"(
        local bare = QZTileListContainer:new()
        bare:reloadData()
        bare:updateCellAtIndex(3)
        bare:insertCellAtIndex(0)
        bare:removeCellAtIndex(0)
        bare:scrollViewDidScroll(bare)
        bare:loadAnimation()
        bare:scrollViewLocationVerification()
        local p = bare:getInShowCell()
        return p.x .. ' ' .. bare:updateBeginIndex() .. ' ' .. tostring(bare:cellAtIndex(0)) .. ' ' ..
            tostring(bare:isValid()))"),
              "0 0 nil false");
}

} // namespace
