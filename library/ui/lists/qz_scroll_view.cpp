/*
 * Passes sizes, offsets and touches on to an inner engine scroll view; the setters for size,
 * offset, direction and inset ratio do nothing while there is none. Touch reports from child
 * widgets arrive in checkChildInfo, go through interceptTouchEvent to routeChildTouch, and then
 * travel on to the parent. Script code can run at the end of a release, so the paths that lead
 * there first take a reference to this object.
 */
#include "ui/lists/qz_scroll_view.h"

#include "engine-patches/qz_map.h"
#include "engine/input/touch.h"

#include <cmath>
#include <utility>

QZScrollView::QZScrollView() = default;

QZScrollView::~QZScrollView() {
    if (_view) {
        // The inner view may be held elsewhere and outlive this object, so it must stop pointing
        // here before anything else happens.
        _view->setDelegate(nullptr);
        // A view that is a child of this one goes with the other children: removing it here would
        // retain and release this object while it is destroyed, and so destroy it twice.
        if (_view->getParent() != this) {
            _view->removeFromParent(true);
        }
    }
}

QZScrollView* QZScrollView::create(eng::Layer* layer, const eng::Size& viewSize, const eng::Size& contentSize,
                                   float insetRatio) {
    auto view = eng::makeRef<QZScrollView>();
    return view->init(layer, viewSize, contentSize, insetRatio) ? eng::autoreleased(view) : nullptr;
}

bool QZScrollView::init(eng::Layer* layer, const eng::Size& viewSize, const eng::Size& contentSize,
                        float insetRatio) {
    QZUIComponent::init();
    eng::ScrollView* view = eng::ScrollView::create(viewSize, layer);
    view->setInsetRatio(insetRatio);
    // The view is stored before the sizes are set: setContentSize returns early without one and
    // would leave the stored size empty.
    setScrollView(view);
    setScrollLayer(layer);
    recusiveNode(layer);
    view->setIgnoreAnchorPointForPosition(false);
    view->setAnchorPoint({0, 0});
    view->setContentOffset({0, 0}, false);
    setContentSize(contentSize);
    view->setTouchMode(TouchMode::OneByOne);
    view->setTouchEnabled(true);
    view->setDelegate(this);
    view->setDirection(eng::ScrollView::Direction::Both);
    view->stopScrolling();
    updateTouchEvent();
    view->setPosition(0, 0);
    if (!view->getParent()) {
        addChild(view);
    }
    return true;
}

void QZScrollView::setScrollView(eng::ScrollView* view) {
    if (view == _view.get()) {
        return;
    }
    // The old view stays referenced by the local until the end, so its delegate can still be read
    // and cleared after the member has changed. A delegate that is some other object is left
    // alone.
    const eng::RefPtr<eng::ScrollView> old = std::exchange(_view, eng::RefPtr<eng::ScrollView>(view));
    if (old && old->getDelegate() == this) {
        old->setDelegate(nullptr);
    }
}

void QZScrollView::handlePressLogic(eng::Touch* touch) {
    if (_view && _view->isTouchEnabled()) {
        _view->onTouchBegan(touch, nullptr);
    }
}

void QZScrollView::handleMoveLogic(eng::Touch* touch) {
    if (_view && _view->isTouchEnabled()) {
        _view->onTouchMoved(touch, nullptr);
    }
}

void QZScrollView::handleReleaseLogic(eng::Touch* touch) {
    if (!_view || !_view->isTouchEnabled()) {
        return;
    }
    // The scroll-ended handler may drop the last outside reference to this component, so one is
    // held until the call returns.
    const eng::RefPtr<QZScrollView> self(this);
    _view->onTouchEnded(touch, nullptr);
    if (_scrollEndedHandler) {
        executeScrollEndedFunc();
    }
}

void QZScrollView::interceptTouchEvent(int type, QZUIComponent* child, eng::Touch* touch) {
    routeChildTouch(*this, type, child, touch, _dragThreshold);
}

void QZScrollView::checkChildInfo(int type, eng::Node* child, eng::Touch* touch) {
    // Both this object and, below, the parent are held, because a report can end in script that
    // takes nodes out of the scene.
    const eng::RefPtr<QZScrollView> self(this);
    if (auto* component = dynamic_cast<QZUIComponent*>(child)) {
        interceptTouchEvent(type, component, touch);
    }
    if (eng::Node* parent = getParent()) {
        const eng::RefPtr<eng::Node> held(parent);
        parent->checkChildInfo(type, child, touch);
    }
}

void QZScrollView::setContentSize(const eng::Size& size) {
    if (!_view) {
        return;
    }
    const eng::Size view = _view->getViewSize();
    // Each axis is raised on its own: content of 300 by 100 in a view of 200 by 200 is stored as
    // 300 by 200.
    _contentSize = {std::max(size.width, view.width), std::max(size.height, view.height)};
    _view->setContentSize(_contentSize);
}

eng::Size QZScrollView::getContentSize() const {
    return _view ? _view->getContentSize() : eng::Size{};
}

void QZScrollView::setViewSize(const eng::Size& size) {
    if (_view) {
        _view->setViewSize(size);
        _view->setContentSize(_contentSize);
    }
}

eng::Size QZScrollView::getViewSize() const {
    return _view ? _view->getViewSize() : eng::Size{};
}

void QZScrollView::setInsetRatio(float ratio) {
    if (_view) {
        _view->setInsetRatio(ratio);
        _view->setContentSize(_contentSize);
    }
}

void QZScrollView::setDirection(int direction) {
    // Numbers outside the range are ignored and the earlier direction stays, so the cast below
    // yields only the three known directions.
    if (_view && direction >= 0 && direction <= 2) {
        _view->setDirection(static_cast<eng::ScrollView::Direction>(direction));
    }
}

void QZScrollView::setContentOffset(const eng::Point& offset, bool animated) {
    if (_view) {
        _view->setContentOffset(offset, animated);
    }
}

void QZScrollView::setPosition(const eng::Point& position) {
    const eng::Size view = getViewSize();
    // With a view of 200 by 100 and anchor (0.5, 0.5), the point (300, 200) puts the node at (200,
    // 150). The anchor and view size are read at this moment; changing either later does not move
    // the node until the position is set again.
    QZUIComponent::setPosition({position.x - view.width * _anchor.x, position.y - view.height * _anchor.y});
}

void QZScrollView::setTouchEnabled(bool enabled) {
    if (_view) {
        _view->setTouchEnabled(enabled);
    }
}

void QZScrollView::setTapEnabled(bool enabled) {
    QZUIComponent::setTapEnabled(enabled);
    setTouchEnabled(enabled);
}

void QZScrollView::updateTouchEvent() {
    if (_view) {
        _view->stopScrolling();
    }
}

void QZScrollView::executeScrollEndedFunc() {
    const eng::RefPtr<QZScrollView> self(this);
    QZMap::call(_scrollEndedHandler, {{"self", this}});
}

void QZScrollView::onTouchEnded(eng::Touch* touch, eng::EventTouch*) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZScrollView> self(this);
    setTouchEndPos(touch->getLocation());
    if (eng::Node* parent = getParent()) {
        // Type 2 reports a release. The parent hears of it before the sliding is stopped.
        parent->checkChildInfo(2, this, touch);
    }
    updateTouchEvent();
}
