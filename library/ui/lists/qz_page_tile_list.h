#pragma once

#include "ui/lists/qz_paged_grid.h"

#include <algorithm>

// Prepared item nodes as a grid of rows x columns a page, the pages side by side in a horizontal scroll
// view that follows the finger and snaps to whole pages: a release further than the page change
// distance from the press turns one page, anything shorter springs back. Under the pages it may show a
// row of page dots. Its data list holds only a window of at most three pages around the current one
// ([current, next] on the first, [previous, current, next] in the middle, [two before, previous,
// current] on the last), which scripts refill when the page changes; tap indexes count over all pages.
// Main thread.
//
// Touches inside the view are the list's, also those that a component among the items claims and
// reports. The scroll view's inner view keeps its own listener, which lets touches pass on to the list.
class QZPageTileList : public QZPagedGrid {
public:
    QZPageTileList();
    // Null when a row or column count is below 1.
    static QZPageTileList* create(eng::Array* data, const eng::Size& viewSize, int pages, int rows,
                                  int columns, float itemGap, bool pageTabsVisible);
    bool init() override { return QZUIComponent::init(); }
    // Touch on, the grid, and the scroll view onto a layer of all the pages. With page tabs nothing is
    // laid out until setPageTabStyle gives their style. False for a row or column count below 1.
    virtual bool init(eng::Array* data, const eng::Size& viewSize, int pages, int rows, int columns,
                      float itemGap, bool pageTabsVisible);

    // The inner view's handling of the touch; the press also records where and when it was.
    virtual void handlePressLogic(eng::Touch* touch);
    virtual void handleMoveLogic(eng::Touch* touch);
    // The inner view lets go of the touch, then, while the list is visible, a tap on a cell calls the
    // item-tap handler and the page settles.
    virtual void handleReleaseLogic(eng::Touch* touch);
    // A press presses, a move further than the drag threshold from the child's start moves, and a
    // release or a cancel releases.
    virtual void interceptTouchEvent(int type, QZUIComponent* child, eng::Touch* touch);
    // Reports from components are intercepted and go no further up.
    void checkChildInfo(int type, eng::Node* child, eng::Touch* touch) override;

    // Each is set once, and not to null.
    void setScrollView(QZScrollView* view) override;
    void setScrollLayer(eng::Layer* layer) override;
    // Also sets the page change distance.
    void setViewSize(const eng::Size& size) override;
    // Setting only stores, a page from 0 up to the last a grid can have: nothing scrolls.
    virtual void setCurrentPage(int page) { _currentPage = std::clamp(page, 0, PageGrid::kMostCount - 1); }
    virtual float getPageChangeDistance() const { return _pageChangeDistance; }
    virtual void setPageChangeDistance(float distance) { _pageChangeDistance = distance; }
    // The array held already changes nothing.
    void setDataList(eng::Array* data) override;

    // A row of dots of the image, the first one selected, with the frames there are.
    void scrolPointLayout(const std::string& image, int gap);
    // Also forgets the moves since the last settle.
    void updateScrollPoint() override;
    // The items from `first` on the page.
    void pageLayout(int page, int first) { layOutPage(page, first); }
    // Only to a page next to the current one, from 1; otherwise logs "can not jump to page %d".
    void jumpToPage(int page);
    // One page at a time to a page, from 1.
    void rollToPage(int page);
    // Adds pages and their dots, and rolls back to the first page.
    void createNewPage(int count);
    // Unless a move reached the list since the page last settled, checkItemVisable.
    void runDelay();
    // Shows the items that lie in the view and hides the others.
    void checkItemVisable();
    void updateCellAtIndex(int) {}

    // Inside the inner view's rectangle in the world.
    bool isTouchInside(eng::Touch* touch) override;
    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    // The page settles as at a release, without a tap.
    void onTouchCancelled(eng::Touch* touch, eng::EventTouch* event) override;
    // A drag held when the list leaves the stage ends there, without a tap or a page change: the content
    // stands on the current page again at once.
    void onExit() override;

private:
    // [current, next] on the first page, [two before, previous, current] on the last of more than two,
    // [previous, current, next] elsewhere.
    long windowStart() const override;
    float changeDistance() const override { return _pageChangeDistance; }
    // Only the frames that the cache lacks.
    void registerDotFrames(const std::string& unselected, const std::string& selected,
                           const eng::Rect& selectedRect, const eng::Rect& unselectedRect) override;

    float _pageChangeDistance = 0;
    bool _moved = false;
    float _dragThreshold = 5;
};
