/*
 * Decides whether a finished touch was a tap on a cell, and leaves scrolling to the base table
 * view. Touches arrive from the engine or, through checkChildInfo, from widgets inside the cells,
 * and both ways end in the same three touch callbacks. The start point stored at the press is
 * compared with the end point at the release, so a press has to come first.
 */
#include "ui/lists/qz_table_view.h"

#include "engine/input/touch.h"
#include "ui/core/qz_ui_component.h"

#include <chrono>
#include <cmath>

namespace {

// How far, on each axis, a touch may end from its start and still tap a cell, in points.
constexpr float kTapDistance = 10;

std::int64_t millisecondsNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

QZTableView* QZTableView::create(eng::TableViewDataSource* source, const eng::Size& viewSize,
                                 eng::Node* container) {
    auto view = eng::makeRef<QZTableView>();
    view->initWithViewSize(viewSize, container);
    view->setDataSource(source);
    view->refreshLayout();
    return eng::autoreleased(view);
}

QZTableView* QZTableView::create(eng::TableViewScript script, const eng::Size& viewSize,
                                 eng::Node* container) {
    auto view = eng::makeRef<QZTableView>();
    view->initWithViewSize(viewSize, container);
    view->setScript(std::move(script));
    view->reloadData();
    return eng::autoreleased(view);
}

bool QZTableView::initWithViewSize(const eng::Size& viewSize, eng::Node* container) {
    TableView::initWithViewSize(viewSize, container);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void QZTableView::interceptTouchEvent(int type, QZUIComponent* child, eng::Touch* touch) {
    routeChildTouch(*this, type, child, touch, _dragThreshold);
}

void QZTableView::checkChildInfo(int type, eng::Node* child, eng::Touch* touch) {
    // Keeps the view alive through the calls below, since a touch callback can reach a delegate
    // that drops it. The parent is asked for only after the interception, so a view detached
    // meanwhile reports to nobody.
    const eng::RefPtr<QZTableView> self(this);
    if (auto* component = dynamic_cast<QZUIComponent*>(child)) {
        interceptTouchEvent(type, component, touch);
    }
    if (eng::Node* parent = getParent()) {
        const eng::RefPtr<eng::Node> held(parent);
        parent->checkChildInfo(type, child, touch);
    }
}

void QZTableView::setInsetRatio(float ratio) {
    TableView::setInsetRatio(ratio);
    refreshLayout();
}

void QZTableView::scrollToTop(bool animated) {
    setContentOffset({0, minContainerOffset().y}, animated);
}

void QZTableView::scrollToBottom(bool animated) {
    setContentOffset({0, 0}, animated);
}

bool QZTableView::onTouchBegan(eng::Touch* touch, eng::EventTouch* event) {
    if (touch) {
        _touchBegin = touch->getLocation();
        _touchBeginTime = millisecondsNow();
    }
    return TableView::onTouchBegan(touch, event);
}

void QZTableView::onTouchMoved(eng::Touch* touch, eng::EventTouch* event) {
    if (touch) {
        _touchEnd = touch->getLocation();
    }
    TableView::onTouchMoved(touch, event);
}

void QZTableView::onTouchEnded(eng::Touch* touch, eng::EventTouch* event) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZTableView> self(this);
    // Without a source, a delegate or a place in the scene the touch is still given back, as
    // cancelled, so that it does not stay held.
    if (!getDataSource() || !getDelegate() || !_valid) {
        TableView::onTouchCancelled(touch, event);
        return;
    }
    _touchEnd = touch->getLocation();
    _touchEndTime = millisecondsNow();
    if (!isVisible()) {
        TableView::onTouchCancelled(touch, event);
        return;
    }
    const float dx = _touchBegin.x - _touchEnd.x;
    const float dy = _touchBegin.y - _touchEnd.y;
    // Only the two end points count, not the path between them: from (100, 100) to (106, 109) is a
    // tap, to (110, 100) is not, as 10 is not below the limit. It has to be worked out before
    // endTouch, which lets the touch go and so changes the touch count.
    const bool tap = getTouchCount() == 1 && std::abs(dx) < kTapDistance && std::abs(dy) < kTapDistance;
    endTouch(touch, event);
    if (!tap || !getContainer()) {
        return;
    }
    const long index = indexAtContainerPoint(getContainer()->convertToNodeSpace(touch->getLocation()));
    if (index < 0) {
        return;
    }
    // Read again, because ending the touch may have changed the delegate since the check above.
    eng::TableViewDelegate* delegate = getDelegate();
    if (eng::TableViewCell* cell = cellAtIndex(index); cell && delegate) {
        const eng::RefPtr<eng::TableViewCell> held(cell);
        delegate->tableCellTouched(this, cell);
    }
}

void QZTableView::onEnter() {
    _valid = true;
    TableView::onEnter();
}

void QZTableView::onExit() {
    // Cleared before the base class leaves the scene, so a touch that ends during the exit is
    // cancelled and taps nothing.
    _valid = false;
    TableView::onExit();
}
