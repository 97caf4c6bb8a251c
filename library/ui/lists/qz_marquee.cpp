#include "ui/lists/qz_marquee.h"

#include "engine-patches/qz_map.h"
#include "engine/core/scheduler.h"

namespace {

// Where a new item starts: this far inside the view's right edge.
constexpr float kFirstInset = 10;
// The speed counts in points per second at this many frames a second.
constexpr float kFramesPerSecond = 60;

} // namespace

QZMarquee* QZMarquee::create(const eng::Size& viewSize, float speed) {
    auto marquee = eng::makeRef<QZMarquee>();
    return marquee->init(viewSize, speed) ? eng::autoreleased(marquee) : nullptr;
}

bool QZMarquee::init(const eng::Size& viewSize, float speed) {
    QZUIComponent::init();
    // Its bounds are its view, not the window: a tap handler hears taps there only.
    setContentSize(viewSize);
    _passCount = 0;
    _scrollSpeed = speed;
    eng::Layer* layer = eng::Layer::create();
    if (!layer) {
        return false;
    }
    layer->setAnchorPoint({0, 0});
    layer->setPosition({0, 0});
    layer->setContentSize(viewSize);
    QZScrollView* view = QZScrollView::create(layer, viewSize, viewSize, 0);
    if (!view) {
        return false;
    }
    view->setTouchEnabled(false);
    view->setPosition({0, 0});
    addChild(view, 0);
    _layer = eng::RefPtr<eng::Layer>(layer);
    _scrollView = eng::RefPtr<QZScrollView>(view);
    return true;
}

float QZMarquee::viewWidth() const {
    return _scrollView ? _scrollView->getViewSize().width : 0;
}

void QZMarquee::addItem(eng::Node* item, int repeatCount) {
    if (!item || !_layer) {
        return;
    }
    // A node that cannot join the layer (one with another parent, or the marquee itself) is not kept.
    if (item->getParent() != _layer.get()) {
        _layer->addChild(item);
    }
    _item = eng::RefPtr<eng::Node>(item);
    _repeatCount = repeatCount;
    item->setAnchorPoint({0, 0});
    item->setPosition({viewWidth() - kFirstInset, 0});
}

void QZMarquee::removeItem(eng::Node*) {
    _item = eng::RefPtr<eng::Node>();
    if (!_layer) {
        return;
    }
    // Removal may run scripts, through a child's exit, that change the children meanwhile.
    const Children children = _layer->getChildren();
    for (const eng::RefPtr<eng::Node>& child : children) {
        _layer->removeChild(child.get(), true);
    }
}

void QZMarquee::startScroll() {
    eng::Scheduler::getInstance()->schedule(this, &QZMarquee::updatePos,
                                            {.paused = !isRunning() || isPaused()});
}

void QZMarquee::stopScroll() {
    eng::Scheduler::getInstance()->unschedule(this, &QZMarquee::updatePos);
}

void QZMarquee::unregisterSchedule() {
    stopScroll();
    _passCount = 0;
}

bool QZMarquee::isScrolling() const {
    return eng::Scheduler::getInstance()->isScheduled(this, &QZMarquee::updatePos);
}

void QZMarquee::updatePos(float) {
    if (!_item) {
        return;
    }
    const eng::RefPtr<QZMarquee> self(this);
    const eng::RefPtr<eng::Node> item = _item;
    const eng::Point old = item->getPosition();
    item->setPosition({old.x - _scrollSpeed / kFramesPerSecond, old.y});
    if (old.x >= -item->getContentSize().width) {
        return;
    }
    ++_passCount;
    if (_passCount < _repeatCount) {
        item->setPosition({viewWidth(), 0});
    } else {
        unregisterSchedule();
    }
    executeScriptFunc(_scrollStartHandler.getId());
    executeScriptFunc(_scrollEndHandler.getId());
}

void QZMarquee::executeScriptFunc(int handler) {
    if (handler <= 0) {
        return;
    }
    const eng::RefPtr<QZMarquee> self(this);
    if (handler == _scrollStartHandler.getId()) {
        QZMap::call(_scrollStartHandler, {{"self", this}});
    } else if (handler == _scrollEndHandler.getId()) {
        QZMap::call(_scrollEndHandler, {{"self", this}});
    }
}
