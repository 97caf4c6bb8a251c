/*
 * Builds an on/off switch from three nodes and turns touches into its state. A touch's begin
 * records where the finger holds the thumb, moves drag it, and the end or cancel goes through
 * decide to setOn, which stores the state, places the thumb and sends the value-changed event.
 * placeThumb leads to the script handler, at once or when the slide ends. Methods that can run
 * handlers hold a reference to the switch first, since a handler may release it.
 */
#include "ui/core/qz_slide_switch.h"

#include "engine-patches/qz_map.h"
#include "engine/actions/call_func.h"
#include "engine/actions/composite_actions.h"
#include "engine/input/touch.h"

namespace {

// Seconds the thumb takes to its stop.
constexpr float kSlideTime = 0.2F;

} // namespace

QZSlideSwitch::~QZSlideSwitch() {
    unregisterSwitchFunc();
}

QZSlideSwitch* QZSlideSwitch::create(eng::Node* onNode, eng::Node* offNode, eng::Node* thumbNode,
                                     float itemGap) {
    auto made = eng::makeRef<QZSlideSwitch>();
    return made->initWithSwitchNode(onNode, offNode, thumbNode, itemGap) ? eng::autoreleased(made) : nullptr;
}

bool QZSlideSwitch::initWithSwitchNode(eng::Node* onNode, eng::Node* offNode, eng::Node* thumbNode,
                                       float itemGap) {
    if (!onNode || !offNode || !thumbNode || !QZUIComponent::init()) {
        return false;
    }
    setTouchEnabled(true);

    // The nodes are kept only once they are in place: one that cannot be (a node with another parent, a
    // node given twice, or the switch itself) leaves none of them kept.
    QZHBox* box = QZHBox::create(QZHAlignmentRight, QZVAlignmentCenter, itemGap, {0, 0});
    if (!box) {
        return false;
    }
    box->addChild(onNode);
    box->addChild(offNode);
    addChild(box, 1);

    // Read once both nodes are in the box, because the stops and the switch's own size come from
    // it. With a box 100 wide and a thumb of 40, the on stop is 20 and the off stop 20 + 100 - 40
    // = 80.
    const eng::Size boxSize = box->getContentSize();
    const float thumbWidth = thumbNode->getContentSize().width;
    const auto sprite = eng::makeRef<QZSlideSwitchSprite>();
    sprite->initWithNode(thumbNode, thumbWidth * 0.5F, thumbWidth * 0.5F + boxSize.width - thumbWidth);
    sprite->setSliderYPosition(boxSize.height * 0.5F);
    // The setter above only stores the height; this call moves the sprite to the off stop, which
    // matches the initial _on.
    sprite->needsLayout();
    addChild(sprite.get(), 0);
    _slideSprite = sprite;
    setOnNode(onNode);
    setOffNode(offNode);
    setThumbNode(thumbNode);
    setItemGap(itemGap);
    setScrollBox(box);
    setContentSize(boxSize);
    return true;
}

void QZSlideSwitch::setOn(bool on, bool animated) {
    const eng::RefPtr<QZSlideSwitch> self(this);
    // There is no test for an unchanged state: setting the same value again still sends the event.
    _on = on;
    placeThumb(animated);
    sendActionsForControlEvents(kValueChanged);
}

void QZSlideSwitch::placeThumb(bool animated) {
    if (_slideSprite) {
        const float stop = _on ? _slideSprite->getOnPosition() : _slideSprite->getOffPosition();
        // The slide starts from the thumb's present x, so a drag released halfway goes on from
        // there, in the same time for any distance.
        if (animated) {
            // The thumb calls the switch it lies in when it arrives, if it still lies in one.
            _slideSprite->runAction(eng::Sequence::create(
                {eng::ActionTween::create(kSlideTime, "sliderXPosition", _slideSprite->getSliderXPosition(),
                                          stop),
                 eng::CallFunc::create([](eng::Node* sprite) {
                     if (auto* owner = dynamic_cast<QZSlideSwitch*>(sprite->getParent())) {
                         owner->onSwitchDown();
                     }
                 })}));
        } else {
            _slideSprite->setSliderXPosition(stop);
            onSwitchDown();
        }
    } else if (!animated) {
        onSwitchDown();
    }
}

void QZSlideSwitch::executeScriptFunc() {
    if (_inScene && _switchHandler) {
        const eng::RefPtr<QZSlideSwitch> self(this);
        QZMap::call(_switchHandler, {{"self", this}});
    }
}

eng::Point QZSlideSwitch::locationFromTouch(eng::Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : eng::Point{};
}

void QZSlideSwitch::onEnter() {
    _inScene = true;
    QZUIComponent::onEnter();
}

void QZSlideSwitch::onExit() {
    // Cleared first, so that placeThumb below moves the thumb without calling the switch handler.
    _inScene = false;
    // The dispatcher hands a node that is not running no more phases: a drag ends here, and the thumb
    // goes back to the stop of the state, which stays.
    if (_moved) {
        _moved = false;
        placeThumb(false);
    }
    QZUIComponent::onExit();
}

bool QZSlideSwitch::onTouchBegan(eng::Touch* touch, eng::EventTouch* event) {
    const eng::RefPtr<QZSlideSwitch> self(this);
    if (!QZUIComponent::onTouchBegan(touch, event)) {
        return false;
    }
    _moved = false;
    if (_slideSprite) {
        // Keeps the thumb from jumping under the finger: a touch at 30 with the thumb at 20 gives
        // 10, and a move to 55 then puts the thumb at 45.
        _touchOffset = locationFromTouch(touch).x - _slideSprite->getSliderXPosition();
        _slideSprite->needsLayout();
    }
    return true;
}

void QZSlideSwitch::onTouchMoved(eng::Touch* touch, eng::EventTouch* event) {
    if (!_inScene || !touch) {
        return;
    }
    const eng::RefPtr<QZSlideSwitch> self(this);
    QZUIComponent::onTouchMoved(touch, event);
    _moved = true;
    if (_slideSprite) {
        _slideSprite->setSliderXPosition(locationFromTouch(touch).x - _touchOffset);
    }
}

void QZSlideSwitch::decide(eng::Touch* touch) {
    if (!_moved) {
        setOn(!_on, true);
    } else {
        // The finger's x counts, not the thumb's: at a width of 100, 49 gives on and 50 gives off.
        setOn(locationFromTouch(touch).x < getContentSize().width * 0.5F, true);
    }
}

void QZSlideSwitch::onTouchEnded(eng::Touch* touch, eng::EventTouch*) {
    if (!touch || !_inScene || !isVisible() || !isRunning()) {
        return;
    }
    const eng::RefPtr<QZSlideSwitch> self(this);
    decide(touch);
    setTouchEndPos(touch->getLocation());
    if (eng::Node* parent = getParent()) {
        parent->checkChildInfo(2, this, touch);
    }
}

void QZSlideSwitch::onTouchCancelled(eng::Touch* touch, eng::EventTouch* event) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZSlideSwitch> self(this);
    decide(touch);
    QZUIComponent::onTouchCancelled(touch, event);
}
