/*
 * Turns touches and script calls into whole-page moves over a data list that holds at most three
 * pages of items. Each phase of a touch is forwarded to the inner scroll view, while the list
 * records press and release itself and gives the distance between them to updateScrollPosition,
 * which picks the page. jumpToPage and rollToPage reach the same pageChanged step without a
 * finger. _currentPage fixes both the content offset and, through windowStart, where in the data
 * list the layout begins, so scripts have to refill the list in the page-change handler, before
 * the layout that follows reads it.
 */
#include "ui/lists/qz_page_tile_list.h"

#include "engine/core/log.h"
#include "engine/input/touch.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_frame.h"
#include "ui/lists/qz_ui_scroll_interface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// The names are the same for every list, and registerDotFrames keeps a frame that is already
// cached, so the images registered first serve later lists too while they stay in the cache.
constexpr const char* kSelectedFrame = "selected_point";
constexpr const char* kUnselectedFrame = "unselected_point";
// Seconds after a page change before the dots and the layout follow; a jump pauses as long after them.
constexpr float kDotDelay = 0.15F;
// createNewPage tags and looks up the dot of page p as p + 100, so page 3 is child 103.
constexpr int kDotTagBase = 100;

} // namespace

QZPageTileList::QZPageTileList() : QZPagedGrid(kSelectedFrame, kUnselectedFrame, kDotDelay) {}

QZPageTileList* QZPageTileList::create(eng::Array* data, const eng::Size& viewSize, int pages, int rows,
                                       int columns, float itemGap, bool pageTabsVisible) {
    auto list = eng::makeRef<QZPageTileList>();
    return list->init(data, viewSize, pages, rows, columns, itemGap, pageTabsVisible)
               ? eng::autoreleased(list)
               : nullptr;
}

bool QZPageTileList::init(eng::Array* data, const eng::Size& viewSize, int pages, int rows, int columns,
                          float itemGap, bool pageTabsVisible) {
    if (!initGrid(data, viewSize, pages, rows, columns, itemGap, pageTabsVisible)) {
        return false;
    }
    // The inner view's listener comes first; the list's own must still hear the touch to settle the page.
    innerView()->setSwallowsTouches(false);
    finishInit(pageTabsVisible);
    return true;
}

void QZPageTileList::setScrollView(QZScrollView* view) {
    // initGrid hands over its own view here, so after a successful init later calls change
    // nothing.
    if (view && !_scrollView) {
        _scrollView = eng::RefPtr<QZScrollView>(view);
    }
}

void QZPageTileList::setScrollLayer(eng::Layer* layer) {
    if (layer && !_scrollLayer) {
        _scrollLayer = eng::RefPtr<eng::Layer>(layer);
    }
}

void QZPageTileList::setViewSize(const eng::Size& size) {
    QZPagedGrid::setViewSize(size);
    // The distance is derived from the width again, so a new size overwrites a value given to
    // setPageChangeDistance.
    _pageChangeDistance = pageChangeDistance(size.width);
}

void QZPageTileList::setDataList(eng::Array* data) {
    // An array refilled in place triggers nothing here; its new items appear when needLayout next
    // reads the list.
    if (data != _dataList.get()) {
        QZPagedGrid::setDataList(data);
    }
}

void QZPageTileList::registerDotFrames(const std::string& unselected, const std::string& selected,
                                       const eng::Rect& selectedRect, const eng::Rect& unselectedRect) {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    if (!frames->getSpriteFrameByName(kSelectedFrame)) {
        registerDotFrame(kSelectedFrame, selected, selectedRect);
    }
    if (!frames->getSpriteFrameByName(kUnselectedFrame)) {
        registerDotFrame(kUnselectedFrame, unselected, unselectedRect);
    }
}

void QZPageTileList::scrolPointLayout(const std::string& image, int gap) {
    // Marks dot 0 without looking at _currentPage, so it fits a list that stands on its first
    // page.
    addPageDots(this, image, _pages, gap, _grid.viewSize.width, _pageTabHeight);
    showPageDot(this, 0, kSelectedFrame);
}

void QZPageTileList::updateScrollPoint() {
    QZPagedGrid::updateScrollPoint();
    // runDelay does nothing while this flag is set. With page tabs pageChanged leads here; without
    // them it goes straight to needLayout and the flag stays.
    _moved = false;
}

// With 6 items a page and 5 pages, page 0 starts at item 0, pages 1 to 3 at 6 and page 4 at 12.
// With only two pages the last one has a single page before it in the window, so it starts at 6.
long QZPageTileList::windowStart() const {
    if (_currentPage <= 0) {
        return 0;
    }
    const long perPage = _grid.perPage();
    return _currentPage == _pages - 1 && _pages > 2 ? 2 * perPage : perPage;
}

bool QZPageTileList::isTouchInside(eng::Touch* touch) {
    eng::ScrollView* view = innerView();
    return view && view->isTouchInside(touch);
}

bool QZPageTileList::onTouchBegan(eng::Touch* touch, eng::EventTouch*) {
    if (!isTouchInside(touch)) {
        return false;
    }
    handlePressLogic(touch);
    return true;
}

void QZPageTileList::onTouchMoved(eng::Touch* touch, eng::EventTouch*) {
    handleMoveLogic(touch);
}

void QZPageTileList::onTouchEnded(eng::Touch* touch, eng::EventTouch*) {
    handleReleaseLogic(touch);
}

void QZPageTileList::onTouchCancelled(eng::Touch* touch, eng::EventTouch*) {
    if (!touch) {
        return;
    }
    // Settling may call the page-change handler, whose script can drop the last reference to the
    // list; self keeps it alive until the method returns.
    const eng::RefPtr<QZPageTileList> self(this);
    if (eng::ScrollView* view = innerView()) {
        view->onTouchCancelled(touch, nullptr);
    }
    updateScrollPosition(releaseDistance(touch));
}

void QZPageTileList::onExit() {
    // The dispatcher hands a node that is not running no more phases.
    eng::ScrollView* view = innerView();
    // A touch still counted here is a drag whose end will not arrive. The content may stand
    // between two pages, so it goes back without animation, for example to x = -640 for page 2 of
    // a 320-point view. _currentPage stays and no page change is reported.
    if (view && view->getTouchCount() > 0) {
        view->forgetTouches();
        _moved = false;
        _scrollView->setContentOffset({-static_cast<float>(_currentPage) * _grid.viewSize.width, 0}, false);
    }
    QZUIComponent::onExit();
}

// Serves the list's own touches and those that item components report through interceptTouchEvent,
// so that either way releaseDistance has a press point to measure from.
void QZPageTileList::handlePressLogic(eng::Touch* touch) {
    if (!touch) {
        return;
    }
    if (eng::ScrollView* view = innerView()) {
        view->onTouchBegan(touch, nullptr);
    }
    recordPress(touch);
}

void QZPageTileList::handleMoveLogic(eng::Touch* touch) {
    if (!touch) {
        return;
    }
    _moved = true;
    if (eng::ScrollView* view = innerView()) {
        view->onTouchMoved(touch, nullptr);
    }
}

void QZPageTileList::handleReleaseLogic(eng::Touch* touch) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZPageTileList> self(this);
    recordRelease(touch);
    // Let go before anything else, so that a hidden list does not keep the touch.
    eng::ScrollView* view = innerView();
    if (view) {
        view->onTouchEnded(touch, nullptr);
    }
    // A hidden list stops here, with neither a tap nor a settled page.
    if (!isVisible()) {
        return;
    }
    if (releaseWasTap()) {
        tapAt(touch);
    }
    // Follows a tap as well. _currentPage is read only inside this call, so if the tap's script
    // turned the page, the list settles from the new one.
    updateScrollPosition(releaseDistance(touch));
}

void QZPageTileList::interceptTouchEvent(int type, QZUIComponent* child, eng::Touch* touch) {
    routeChildTouch(*this, type, child, touch, _dragThreshold);
}

void QZPageTileList::checkChildInfo(int type, eng::Node* child, eng::Touch* touch) {
    if (auto* component = dynamic_cast<QZUIComponent*>(child)) {
        const eng::RefPtr<QZPageTileList> self(this);
        interceptTouchEvent(type, component, touch);
    }
}

void QZPageTileList::jumpToPage(int page) {
    // The argument counts from 1 and _currentPage from 0: at _currentPage 2 only pages 2 and 4
    // pass, while 3, the current page, gives a difference of 0 and is logged.
    if (page < 1 || page > _pages || std::abs(page - 1 - _currentPage) != 1) {
        eng::log("can not jump to page %d", page);
        return;
    }
    const eng::RefPtr<QZPageTileList> self(this);
    // The old dot is unmarked before _currentPage changes, because updateScrollPoint only marks
    // the new one.
    showPageDot(this, _currentPage, kUnselectedFrame);
    const int last = std::exchange(_currentPage, page - 1);
    if (_scrollView) {
        _scrollView->setContentOffset({-static_cast<float>(_currentPage) * _grid.viewSize.width, 0}, false);
    }
    pageChanged(last, true);
}

void QZPageTileList::rollToPage(int page) {
    if (page < 1 || page > _pages) {
        return;
    }
    const eng::RefPtr<QZPageTileList> self(this);
    // A handler may move the list itself; each step goes from where it stands.
    for (int steps = std::abs(page - 1 - _currentPage); steps > 0 && page - 1 != _currentPage; --steps) {
        // From the first page to page 3 this calls jumpToPage(2) and then jumpToPage(3), each with
        // its own page-change call. The number of steps is fixed at the start, so a handler that
        // keeps moving the list back cannot keep the loop running.
        jumpToPage(_currentPage + 1 + (page - 1 > _currentPage ? 1 : -1));
    }
}

void QZPageTileList::createNewPage(int count) {
    // Each page takes a dot node, so the count is bounded as setNumOfPages bounds it.
    const long long pages = static_cast<long long>(_pages) + count;
    // The sum is made in long long, so a large count cannot overflow before it is cut to
    // kMostCount.
    if (pages < 1) {
        return;
    }
    const int before = _pages;
    _pages = static_cast<int>(std::min<long long>(pages, PageGrid::kMostCount));
    // Every step back calls the page-change handler, with the new page count already in place.
    rollToPage(1);
    const eng::Size content{static_cast<float>(_pages) * _grid.viewSize.width, _grid.viewSize.height};
    if (_scrollLayer) {
        _scrollLayer->setContentSize(content);
    }
    if (_scrollView) {
        _scrollView->setContentSize(content);
    }
    // Going from 3 to 5 pages adds the dots tagged 103 and 104. The loop after this one then
    // places the whole row anew, since a dot's position depends on the number of pages.
    for (int page = before; page < _pages; ++page) {
        eng::Sprite* dot = eng::autoreleased(eng::makeRef<eng::Sprite>());
        dot->setTag(page + kDotTagBase);
        addChild(dot);
    }
    for (int page = 0; page < _pages; ++page) {
        if (eng::Node* dot = getChildByTag(page + kDotTagBase)) {
            dot->setPosition(
                pageDotPosition(page, _pages, _pageTabItemGap, _grid.viewSize.width, _pageTabHeight));
            showPageDot(this, page, page == 0 ? kSelectedFrame : kUnselectedFrame);
        }
    }
}

void QZPageTileList::runDelay() {
    if (!_moved) {
        checkItemVisable();
    }
}

void QZPageTileList::checkItemVisable() {
    eng::ScrollView* view = innerView();
    if (!view || !_dataList) {
        return;
    }
    // Goes through the data list, so only the window's items are checked. Just their visible flag
    // changes; no node is added or removed.
    for (const eng::RefPtr<eng::Ref>& element : *_dataList) {
        if (auto* node = dynamic_cast<eng::Node*>(element.get())) {
            node->setVisible(view->isNodeVisible(node));
        }
    }
}
