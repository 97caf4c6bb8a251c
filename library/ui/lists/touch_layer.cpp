#include "ui/lists/touch_layer.h"

#include "ui/lists/qz_page_tile_list.h"

TouchLayer::TouchLayer() = default;

TouchLayer::~TouchLayer() = default;

TouchLayer* TouchLayer::create(const eng::Size& size, QZPageTileList* list) {
    auto layer = eng::makeRef<TouchLayer>();
    return layer->init(size, list) ? eng::autoreleased(layer) : nullptr;
}

bool TouchLayer::init(const eng::Size& size, QZPageTileList* list) {
    QZUIComponent::init();
    setTouchEnabled(true);
    setContentSize(size);
    setPageTileList(list);
    return true;
}

QZPageTileList* TouchLayer::getPageTileList() const {
    return _list.get();
}

void TouchLayer::setPageTileList(QZPageTileList* list) {
    _list = eng::RefPtr<QZPageTileList>(list);
}

bool TouchLayer::isTouchInside(eng::Touch* touch) {
    return _list && _list->isTouchInside(touch);
}

bool TouchLayer::onTouchBegan(eng::Touch* touch, eng::EventTouch*) {
    return touch && !isTouchInside(touch) && checkTouchInScrollView(this, touch) != 2;
}

void TouchLayer::onTouchMoved(eng::Touch* touch, eng::EventTouch* event) {
    eng::Layer::onTouchMoved(touch, event);
}

void TouchLayer::onTouchEnded(eng::Touch* touch, eng::EventTouch* event) {
    eng::Layer::onTouchEnded(touch, event);
}
