/*
 * Keeps the current page and its neighbours laid out and carries out page changes for the classes
 * derived from it. initGrid stores the settings and builds the layer and the scroll view; the
 * first layout then comes from finishInit or, with page tabs, from setPageTabStyle. Derived
 * classes pass a finger's distance to updateScrollPosition, which moves _currentPage and leaves
 * the handler, the dots and the new layout to pageChanged. They shape this by overriding
 * windowStart, changeDistance and registerDotFrames. Scripts can run in the middle of these steps,
 * so methods that go on afterwards hold a reference to their own object.
 */
#include "ui/lists/qz_paged_grid.h"

#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/input/touch.h"

#include <utility>

namespace {

constexpr float kEntryInterval = 0.01F;

} // namespace

QZPagedGrid::QZPagedGrid(const char* selectedFrame, const char* unselectedFrame, float dotDelay)
    : _selectedFrame(selectedFrame), _unselectedFrame(unselectedFrame), _dotDelay(dotDelay) {}

QZPagedGrid::~QZPagedGrid() {
    // Both handlers are already empty when the items and the data list are let go.
    _itemTapHandler = eng::ScriptHandler();
    _pageChangeHandler = eng::ScriptHandler();
    _currentPageItems.clear();
    _dataList = eng::RefPtr<eng::Array>();
}

bool QZPagedGrid::initGrid(eng::Array* data, const eng::Size& viewSize, int pages, int rows, int columns,
                           float itemGap, bool pageTabsVisible) {
    // The counts are checked before the base class is set up. Zero pages pass, as an empty data
    // array gives them.
    if (!PageGrid::validCount(rows) || !PageGrid::validCount(columns) || pages < 0 ||
        pages > PageGrid::kMostCount || !QZUIComponent::init()) {
        return false;
    }
    setTouchEnabled(true);
    setDataList(data);
    setViewSize(viewSize);
    setColCount(columns);
    setRowCount(rows);
    setItemGap(itemGap);
    // _initialised is still false, so this stores the flag without styling dots whose images
    // setPageTabStyle has yet to give.
    setPageTabVisiable(pageTabsVisible);
    setNumOfPages(pages);
    calculateCellSize();
    _initialised = true;

    eng::Layer* layer = eng::Layer::create();
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0, 0});
    layer->setPosition(0, 0);
    // The layer is as wide as all pages together: 4 pages of a 320-point view make 1280 points,
    // and page p shows at offset -320 x p.
    const eng::Size content{static_cast<float>(_pages) * viewSize.width, viewSize.height};
    layer->setContentSize(content);
    QZScrollView* view = QZScrollView::create(layer, viewSize, content, 0);
    view->setDirection(0);
    // Has to be stored before finishInit, because needLayout returns at once without a layer.
    setScrollLayer(layer);
    setScrollView(view);
    addChild(view);
    return true;
}

void QZPagedGrid::finishInit(bool pageTabsVisible) {
    // With page tabs the size depends on the tab height, so styleDots sets it later, along with
    // the view's position and the first layout.
    if (pageTabsVisible) {
        return;
    }
    setContentSize(_grid.viewSize);
    if (_scrollView) {
        _scrollView->setPosition(eng::Point{0, 0});
    }
    needLayout();
}

eng::ScrollView* QZPagedGrid::innerView() const {
    return _scrollView ? _scrollView->getScrollView() : nullptr;
}

void QZPagedGrid::setMultiSelectabled(bool multiSelectable) {
    _selection.multiSelectable = multiSelectable;
    // Cleared even when the mode stays the same, and without a call to the tap handler.
    _selection.selectedIndexes.clear();
}

void QZPagedGrid::setRowCount(int rows) {
    if (PageGrid::validCount(rows)) {
        _grid.rows = rows;
    }
}

void QZPagedGrid::setColCount(int columns) {
    if (PageGrid::validCount(columns)) {
        _grid.columns = columns;
    }
}

void QZPagedGrid::setPadding(int x, int y) {
    _grid.paddingX = x;
    _grid.paddingY = y;
    calculateCellSize();
    needLayout();
}

void QZPagedGrid::setPageTabStyle(const std::string& unselected, const std::string& selected, int tabHeight,
                                  int tabItemGap, const eng::Rect& selectedRect,
                                  const eng::Rect& unselectedRect) {
    _unselectedImage = unselected;
    _selectedImage = selected;
    _pageTabHeight = tabHeight;
    _pageTabItemGap = tabItemGap;
    _selectedRect = selectedRect;
    _unselectedRect = unselectedRect;
    if (_pageTabVisible) {
        styleDots();
    }
}

void QZPagedGrid::setPageTabVisiable(bool visible) {
    _pageTabVisible = visible;
    if (visible && _initialised) {
        styleDots();
    }
}

void QZPagedGrid::styleDots() {
    if (_scrollView) {
        // The dots take a strip below the pages: a 320 x 200 view with tabs 30 high puts the
        // scroll view at y = 30 and makes the node 320 x 230.
        _scrollView->setPosition(eng::Point{0, static_cast<float>(_pageTabHeight)});
    }
    setContentSize({_grid.viewSize.width, static_cast<float>(_pageTabHeight) + _grid.viewSize.height});
    initScrollPoint(_unselectedImage, _selectedImage, _pageTabItemGap, _selectedRect, _unselectedRect);
    needLayout();
}

bool QZPagedGrid::initScrollPoint(const std::string& unselected, const std::string& selected, int gap,
                                  const eng::Rect& selectedRect, const eng::Rect& unselectedRect) {
    // Comes first, so that _selectedFrame names a registered frame by the time dot 0 is given it.
    registerDotFrames(unselected, selected, selectedRect, unselectedRect);
    addPageDots(this, unselected, _pages, gap, _grid.viewSize.width, _pageTabHeight);
    showPageDot(this, 0, _selectedFrame);
    return true;
}

void QZPagedGrid::showDot(int page, bool selected) {
    if (_pageTabVisible) {
        showPageDot(this, page, selected ? _selectedFrame : _unselectedFrame);
    }
}

void QZPagedGrid::updateScrollPoint() {
    // Only marks the new dot; the code that changed the page has unmarked the old one before.
    showPageDot(this, _currentPage, _selectedFrame);
    if (_updateLayout) {
        needLayout();
    }
}

long QZPagedGrid::windowStart() const {
    // Fits a data list that holds every page: with 6 items a page, page 2 starts at item 12. A
    // class whose list is only a window overrides this.
    return static_cast<long>(_currentPage) * _grid.perPage();
}

void QZPagedGrid::needLayout() {
    if (!_scrollLayer) {
        return;
    }
    // Taking items off the layer can run scripts through their exit, and these may drop the grid.
    const eng::RefPtr<QZPagedGrid> self(this);
    removeAllChildrenOf(_scrollLayer.get());
    const long first = windowStart();
    const int perPage = _grid.perPage();
    // The neighbours are laid out too, so that a scroll to either side has items to show. With 6
    // items a page and `first` at 6, the next page starts at 12 and the previous one at 0.
    layOutPage(_currentPage, first);
    if (_currentPage + 1 < _pages) {
        layOutPage(_currentPage + 1, first + perPage);
    }
    if (_currentPage > 0) {
        layOutPage(_currentPage - 1, first - perPage);
    }
}

void QZPagedGrid::layOutPage(int page, long first) {
    // Only the current page refills _currentPageItems; a neighbour passes null and leaves the list
    // as it is.
    const bool current = page == _currentPage;
    if (current) {
        _currentPageItems.clear();
    }
    _grid.layOutPage(_scrollLayer.get(), _dataList.get(), page, first,
                     current ? &_currentPageItems : nullptr);
}

void QZPagedGrid::updateScrollPosition(float dx) {
    const eng::RefPtr<QZPagedGrid> self(this);
    const float width = _grid.viewSize.width;
    // Unmarked before the target is known, so both ways out have to mark a dot again: the early
    // return does it itself, a page turn through pageChanged.
    showDot(_currentPage, false);
    const int target = settleTarget(_currentPage, dx, changeDistance());
    // No page turns here. A target of 3 with 3 pages, for instance, leaves _currentPage at 2; the
    // content scrolls back there and the page-change handler is not called.
    if (target < 0 || target >= _pages || target == _currentPage) {
        if (target < 0 || _pages < 1) {
            // Without pages the grid stays on the first.
            _currentPage = 0;
        } else if (target >= _pages) {
            _currentPage = _pages - 1;
        }
        if (_scrollView) {
            _scrollView->setContentOffset({-static_cast<float>(_currentPage) * width, 0}, true);
        }
        showDot(_currentPage, true);
        return;
    }
    if (_scrollView) {
        _scrollView->setContentOffset({-static_cast<float>(target) * width, 0}, true);
    }
    // _currentPage changes before the handler runs, so scripts and windowStart see the new page,
    // while `last` keeps the old one for the call.
    const int last = std::exchange(_currentPage, target);
    pageChanged(last, false);
}

void QZPagedGrid::pageChanged(int last, bool jumped) {
    // Runs before any layout, which gives scripts the chance to refill the data list that
    // needLayout reads. With page tabs the layout comes with the dots, after the delay for a swipe
    // and at once for a jump.
    callPageChange(_pageChangeHandler, this, _currentPage, last);
    if (_pageTabVisible) {
        auto dots = [this] { updateScrollPoint(); };
        runAction(jumped ? thenPause(dots, _dotDelay) : afterDelay(_dotDelay, dots));
    } else if (_updateLayout) {
        needLayout();
    }
}

void QZPagedGrid::loadAnimation() {
    // The entry animation belongs to the first page. singleAnimation then runs at kEntryInterval
    // until a step returns true, and unschedules itself.
    if (_currentPage != 0) {
        return;
    }
    _entry.start(_dataList.get(), _grid.perPage(), _grid.viewSize.width);
    eng::Scheduler::getInstance()->schedule(this, &QZPagedGrid::singleAnimation,
                                            eng::Timing{.interval = kEntryInterval});
}

void QZPagedGrid::singleAnimation(float) {
    if (_entry.step(_dataList.get(), _grid.perPage(), _grid.viewSize.width)) {
        eng::Scheduler::getInstance()->unschedule(this, &QZPagedGrid::singleAnimation);
    }
}

void QZPagedGrid::recordPress(eng::Touch* touch) {
    _pressPoint = touch->getLocation();
    _pressTime = eng::Director::getInstance()->getFrameTime();
    _pressPointGL = touch->getLocation();
}

void QZPagedGrid::recordRelease(eng::Touch* touch) {
    _releasePoint = touch->getLocation();
    _releaseTime = eng::Director::getInstance()->getFrameTime();
}

void QZPagedGrid::tapAt(eng::Touch* touch) {
    if (!_scrollLayer) {
        return;
    }
    // The layer moves with the content, so in its space the point counts across all pages. A
    // negative index means that no cell was hit, and the tap is dropped.
    const int index = _grid.indexAt(_scrollLayer->convertToNodeSpace(touch->getLocation()), _currentPage);
    if (index >= 0) {
        _selection.tap(_itemTapHandler, this, index);
    }
}
