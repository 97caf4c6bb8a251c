/*
 * Pages through an array that holds all the items, so the number of pages is worked out from the
 * array at init. The scroll view takes no touches: the view records press and release itself, and
 * a release goes either to tapAt or, as a distance, to updateScrollPosition. setCurrentPage takes
 * the second path with a made-up distance.
 */
#include "ui/lists/qz_page_view.h"

#include "engine/input/touch.h"

namespace {

constexpr const char* kSelectedFrame = "Image/Component/DefaultResources/QZPageView/selected_point";
constexpr const char* kUnselectedFrame = "Image/Component/DefaultResources/QZPageView/unselected_point";
// Seconds after a page change before the dots and the layout follow.
constexpr float kDotDelay = 0.3F;

} // namespace

QZPageView::QZPageView() : QZPagedGrid(kSelectedFrame, kUnselectedFrame, kDotDelay) {}

QZPageView* QZPageView::create(eng::Array* data, const eng::Size& viewSize, int rows, int columns,
                               float itemGap, bool pageTabsVisible) {
    auto view = eng::makeRef<QZPageView>();
    return view->init(data, viewSize, rows, columns, itemGap, pageTabsVisible) ? eng::autoreleased(view)
                                                                               : nullptr;
}

bool QZPageView::init(eng::Array* data, const eng::Size& viewSize, int rows, int columns, float itemGap,
                      bool pageTabsVisible) {
    // Rounds up: 13 items at 2 x 3 a page give (13 + 5) / 6 = 3 pages, the last with one item. A
    // product of 0 is kept out of the division, and initGrid then refuses the counts.
    const long perPage = static_cast<long>(rows) * columns;
    const long count = data ? data->count() : 0;
    const int pages = perPage > 0 ? static_cast<int>((count + perPage - 1) / perPage) : 0;
    if (!initGrid(data, viewSize, pages, rows, columns, itemGap, pageTabsVisible)) {
        return false;
    }
    _scrollView->setTouchEnabled(false);
    finishInit(pageTabsVisible);
    return true;
}

void QZPageView::setCurrentPage(int page) {
    // In a 320-point view this is 161 points, negative to go forward and positive to go back.
    // Other requests, such as page 2 from page 0, do nothing.
    const float swipe = 0.5F * _grid.viewSize.width + 1;
    if (_currentPage == 0 && page == 1) {
        updateScrollPosition(-swipe);
    } else if (_currentPage != 0 && page == 0) {
        updateScrollPosition(swipe);
    }
}

void QZPageView::registerDotFrames(const std::string& unselected, const std::string& selected,
                                   const eng::Rect& selectedRect, const eng::Rect& unselectedRect) {
    registerDotFrame(kSelectedFrame, selected, selectedRect);
    registerDotFrame(kUnselectedFrame, unselected, unselectedRect);
}

void QZPageView::onEnter() {
    QZUIComponent::onEnter();
    _valid = true;
}

void QZPageView::onExit() {
    // Cleared before the base class leaves the scene, so a release from here on is recorded but
    // neither taps nor turns a page.
    _valid = false;
    QZUIComponent::onExit();
}

bool QZPageView::onTouchBegan(eng::Touch* touch, eng::EventTouch*) {
    if (!touch || !isTouchInside(touch) || checkTouchInScrollView(this, touch) == 2) {
        return false;
    }
    recordPress(touch);
    return true;
}

void QZPageView::onTouchEnded(eng::Touch* touch, eng::EventTouch*) {
    if (!touch) {
        return;
    }
    // The tap and page-change handlers run scripts that may drop the last reference to the view.
    const eng::RefPtr<QZPageView> self(this);
    recordRelease(touch);
    if (!isVisible() || !_valid) {
        return;
    }
    if (releaseWasTap()) {
        tapAt(touch);
    } else {
        // The content has not followed the finger, so a tap leaves nothing to settle and only
        // other releases come here.
        updateScrollPosition(releaseDistance(touch));
    }
}

void QZPageView::onTouchCancelled(eng::Touch* touch, eng::EventTouch*) {
    if (touch) {
        updateScrollPosition(releaseDistance(touch));
    }
}
