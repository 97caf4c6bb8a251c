/*
 * Puts random drags, inserts, removals and reloads on two paged lists and checks that they come to
 * rest with each item once in its cell. The same steps run for the page view and for the paged
 * tile list, chosen by the test parameter. Edits change the shared array without telling the list,
 * so after each step only the resting offset is checked. Every tenth step first brings the page
 * count and layout in line with the array, and only then compares the attached nodes one by one.
 */
#include "engine/core/array.h"
#include "engine/input/touch.h"
#include "tests/support/touch_scene.h"
#include "ui/lists/qz_page_tile_list.h"
#include "ui/lists/qz_page_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <string>

namespace {

constexpr eng::Size kView{300, 200};
constexpr int kRows = 2;
constexpr int kColumns = 3;
constexpr int kPerPage = kRows * kColumns;
// The two gaps of 4 come off the width first: (300 - 8) / 3 is about 97.33, so columns start about
// 101.33 apart.
constexpr float kCellWidth = (kView.width - (kColumns - 1) * 4) / kColumns;

class PagedListsAtRandom : public support::TouchScene, public testing::WithParamInterface<bool> {
protected:
    // The page view, or a paged tile list of eight pages.
    eng::RefPtr<QZPagedGrid> make(eng::Array* items) const {
        if (GetParam()) {
            return eng::RefPtr<QZPagedGrid>(QZPageView::create(items, kView, kRows, kColumns, 4, false));
        }
        return eng::RefPtr<QZPagedGrid>(QZPageTileList::create(items, kView, 8, kRows, kColumns, 4, false));
    }
    void settle() {
        // 40 frames of 16 ms give 640 ms for a page movement to finish; the checks expect the
        // content at rest.
        for (int frame = 0; frame < 40; ++frame) {
            director->mainLoop(std::chrono::milliseconds(16));
        }
    }
    static eng::Node* item() {
        eng::Node* node = eng::Node::create();
        node->setContentSize({10, 10});
        return node;
    }
    // Where the list reads the current page's first item.
    long windowStart(const QZPagedGrid& list) const {
        // The page view holds all items, so page 4 starts at 4 * 6 = 24. The tile list reads from
        // a window of up to three pages: the first page starts at 0, a middle one at 6, and the
        // last at 12, or at 6 if there are just two pages.
        const int page = list.getCurrentPage();
        if (GetParam() || page == 0) {
            return GetParam() ? static_cast<long>(page) * kPerPage : 0;
        }
        return page == list.getNumOfPages() - 1 && list.getNumOfPages() > 2 ? 2L * kPerPage : kPerPage;
    }
    // The content rests on a whole page; each item of the pages beside it and of its own lies once, in
    // its cell, and nothing else is attached.
    void expectSettled(QZPagedGrid& list, const std::string& when) const {
        const int page = list.getCurrentPage();
        const int pages = list.getNumOfPages();
        // With no pages the upper bound is not applied; the loop below then does not run, and the
        // scroll layer must be empty.
        ASSERT_TRUE(page >= 0 && (page < pages || pages == 0)) << when << ": page " << page;
        EXPECT_EQ(list.getScrollView()->getScrollView()->getContentOffset().x,
                  -static_cast<float>(page) * kView.width)
            << when;
        const eng::Array* items = list.getDataList();
        std::set<const eng::Node*> expected;
        for (int shown = std::max(page - 1, 0); shown <= std::min(page + 1, pages - 1); ++shown) {
            // Steps back or on by whole pages from the current one. On a middle page of the tile
            // list, the page before starts at 6 - 6 = 0 and the page after at 6 + 6 = 12. The last
            // page may be part full, so the inner loop also stops at the item count.
            const long first = windowStart(list) + static_cast<long>(shown - page) * kPerPage;
            for (long index = first; index < std::min(first + kPerPage, items->count()); ++index) {
                auto* node = dynamic_cast<eng::Node*>(items->objectAtIndex(index));
                ASSERT_TRUE(node);
                EXPECT_TRUE(expected.insert(node).second) << when << ": item " << index << " twice";
                EXPECT_EQ(node->getParent(), list.getScrollLayer()) << when << ": item " << index;
                const long cell = index - first;
                // Page 2, cell 4, for example, lies in column 1: 600 + 101.33.
                EXPECT_EQ(node->getPositionX(), static_cast<float>(shown) * kView.width +
                                                    (kCellWidth + 4) * static_cast<float>(cell % kColumns))
                    << when << ": item " << index;
            }
        }
        // The loop proves that the expected items are attached; equal counts prove that no other
        // node is.
        EXPECT_EQ(static_cast<std::size_t>(list.getScrollLayer()->getChildrenCount()), expected.size())
            << when;
    }
};

TEST_P(PagedListsAtRandom, DragsEditsAndReloadsLeaveEachItemOnceInItsCell) {
    // A fixed seed makes each run take the same steps, so a step number in a failure message can
    // be reached again.
    std::mt19937 random(20260);
    eng::RefPtr<eng::Array> items(eng::makeRef<eng::Array>());
    for (int index = 0; index < 30; ++index) {
        items->addObject(item());
    }
    const eng::RefPtr<QZPagedGrid> list = make(items.get());
    ASSERT_TRUE(list);
    director->getRunningScene()->addChild(list.get());
    for (int step = 0; step < 300; ++step) {
        const std::string when = "step " + std::to_string(step);
        switch (random() % 5) {
        case 0:
        case 1: {
            // A drag across the pages, short or long, quick or slow.
            const float from = 20 + static_cast<float>(random() % 260);
            const float to = 20 + static_cast<float>(random() % 260);
            touch(&GLView::handleTouchesBegin, 0, from, 100);
            // The bound is drawn afresh before every pass, so there are zero to three moves, at a
            // quarter, half and three quarters of the way. Taking the draw out of the condition
            // would change all later steps.
            for (int move = 1; move <= static_cast<int>(random() % 4); ++move) {
                touch(&GLView::handleTouchesMove, 0, from + (to - from) * static_cast<float>(move) / 4, 100);
            }
            if (random() % 2 == 0) {
                director->mainLoop(std::chrono::milliseconds(900));
            }
            touch(&GLView::handleTouchesEnd, 0, to, 100);
            break;
        }
        case 2:
            // The index may equal the count, which appends the item.
            items->insertObject(item(), static_cast<long>(random() % (items->count() + 1)));
            break;
        case 3:
            // Never goes below one full page of six items.
            if (items->count() > kPerPage) {
                items->removeObjectAtIndex(static_cast<long>(random() % items->count()));
            }
            break;
        default: {
            // A reload with the items the script holds now, and a page count to match them.
            list->setNumOfPages(static_cast<int>((items->count() + kPerPage - 1) / kPerPage));
            list->needLayout();
            break;
        }
        }
        settle();
        const float offset = list->getScrollView()->getScrollView()->getContentOffset().x;
        EXPECT_EQ(offset, -static_cast<float>(list->getCurrentPage()) * kView.width) << when;
        if (step % 10 == 9) {
            list->setNumOfPages(static_cast<int>((items->count() + kPerPage - 1) / kPerPage));
            // The array may have changed since the last reload, so pages, position and layout are
            // renewed in this order before the full comparison.
            list->updateScrollPosition(0);
            list->needLayout();
            settle();
            expectSettled(*list, when);
        }
    }
}

// Bool() yields false and true, so the whole test runs once for each kind of list, named by the
// function below.
INSTANTIATE_TEST_SUITE_P(PagedLists, PagedListsAtRandom, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& kind) {
                             return kind.param ? std::string("PageView") : std::string("PagedTileList");
                         });

} // namespace
