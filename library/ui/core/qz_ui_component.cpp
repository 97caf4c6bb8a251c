/*
 * Turns raw touch callbacks into what parents, code and scripts get to see. A touch must pass
 * `acceptsTouch`; then its position is recorded, the parent is told through `checkChildInfo` with
 * 0, 1 or 2 for began, moved and ended, and the callback for code or the tap handler follows. The
 * steps from `followDrag` to `endPressInside` are shared by button widgets, which carry a press
 * from one to the next in the highlighted flag and the recorded start and end positions.
 */
#include "ui/core/qz_ui_component.h"

#include "engine-patches/qz_map.h"
#include "engine/controls/scroll_view.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/geometry.h"
#include "engine/input/touch.h"

#include <cmath>
#include <limits>

namespace {

// How far a finger may move between its landing and its lifting and still tap, in points before the
// content scale factor.
constexpr float kTapDistance = 20;

} // namespace

QZUIComponent::QZUIComponent() = default;

// The listeners of the node and of all below it go with it; the touch-outside handler goes before the
// tap handler.
QZUIComponent::~QZUIComponent() {
    setTouchListener(nullptr);
    eng::EventDispatcher::getInstance()->removeEventListenersForTarget(this, true);
    _touchOutsideHandler = eng::ScriptHandler();
    _scriptHandler = eng::ScriptHandler();
}

QZUIComponent* QZUIComponent::create() {
    auto component = eng::makeRef<QZUIComponent>();
    return component->init() ? eng::autoreleased(component) : nullptr;
}

bool QZUIComponent::init() {
    if (!Layer::init()) {
        return false;
    }
    setState(kNormal);
    setTouchMode(TouchMode::OneByOne);
    setEnabled(true);
    setSelected(false);
    setHighlighted(false);
    // Switches touch off as well, so a subclass that wants touches turns them on after this
    // `init`.
    setTapEnabled(false);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setIgnoreAnchorPointForPosition(true);
    return true;
}

void QZUIComponent::setTapEnabled(bool enabled) {
    setTouchEnabled(enabled);
    // Written nowhere else: touch turned on by `setTouchEnabled` or by registering a handler
    // leaves this flag as it was.
    _tapEnabled = isTouchEnabled();
}

void QZUIComponent::setTouchEnabled(bool enabled) {
    setOneByOneTouchEnabled(enabled, _swallow);
}

void QZUIComponent::setSwallow(bool swallow) {
    if (swallow == _swallow) {
        return;
    }
    _swallow = swallow;
    if (auto* listener = dynamic_cast<eng::EventListenerTouchOneByOne*>(getTouchListener())) {
        listener->setSwallowTouches(swallow);
    }
}

void QZUIComponent::registerScriptFunc(eng::ScriptHandler handler) {
    // An empty handler does not remove the old one; `unregisterScriptFunc` does that, and leaves
    // touch on.
    if (!handler) {
        return;
    }
    _scriptHandler = std::move(handler);
    setTouchEnabled(true);
}

void QZUIComponent::registerScriptTouchHandler(eng::ScriptHandler handler, bool, int, bool) {
    registerScriptFunc(std::move(handler));
}

void QZUIComponent::registerTouchOutsideHandle(eng::ScriptHandler handler) {
    if (!handler) {
        return;
    }
    _touchOutsideHandler = std::move(handler);
    setTouchEnabled(true);
}

void QZUIComponent::addTouchEventListener(eng::Ref* target, TouchEventCallback callback) {
    _eventTarget = target;
    _eventCallback = std::move(callback);
}

void QZUIComponent::sendTouchEvent(int type) {
    // A null target silences the callback. The target is not passed on: the callback gets the
    // component, so it has to know its target itself.
    if (_eventTarget && _eventCallback) {
        const eng::RefPtr<QZUIComponent> self(this);
        _eventCallback(this, type);
    }
}

bool QZUIComponent::acceptsTouch(eng::Touch* touch) {
    // A touch refused here does not count as outside, so the touch-outside handler is not called
    // for it.
    if (!touch || !isEnabled() || !isVisible() || !isRunning() ||
        !clippingParentContainPoint(touch->getLocation())) {
        return false;
    }
    const bool hit =
        _tapRect == eng::Rect{} ? isTouchInside(touch) : _tapRect.containsPoint(touch->getLocation());
    if (!hit) {
        _touchOutsideHandler.call();
    }
    // A local worked out before the handler ran, so no member is read from a component that the
    // handler may have destroyed.
    return hit;
}

bool QZUIComponent::onTouchBegan(eng::Touch* touch, eng::EventTouch*) {
    // Taken before `acceptsTouch`, because the touch-outside handler, the parent or the callback
    // may each release the component.
    const eng::RefPtr<QZUIComponent> self(this);
    if (!acceptsTouch(touch)) {
        return false;
    }
    _touchStartPos = touch->getLocation();
    if (eng::Node* parent = getParent()) {
        parent->checkChildInfo(0, this, touch);
    }
    pushDownEvent();
    return true;
}

void QZUIComponent::onTouchMoved(eng::Touch* touch, eng::EventTouch*) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZUIComponent> self(this);
    _touchMovePos = touch->getLocation();
    // The parent hears of the move only while the component is visible and on the stage; the
    // callback below gets it either way.
    if (eng::Node* parent = getParent(); parent && isRunning() && isVisible()) {
        parent->checkChildInfo(1, this, touch);
    }
    moveEvent();
}

void QZUIComponent::onTouchEnded(eng::Touch* touch, eng::EventTouch*) {
    if (!touch || !isRunning()) {
        return;
    }
    const eng::RefPtr<QZUIComponent> self(this);
    // Must be set before `handleTap`, which measures the distance from it.
    _touchEndPos = touch->getLocation();
    if (eng::Node* parent = getParent(); parent && isVisible()) {
        parent->checkChildInfo(2, this, touch);
    }
    handleTap(touch);
}

void QZUIComponent::onTouchCancelled(eng::Touch*, eng::EventTouch*) {
    cancelUpEvent();
}

// The highlighted flag remembers whether the finger was inside at the last step. After a press, a
// finger that moves inside, out, further out and back in sends drag inside, drag exit, drag
// outside and drag enter. State and flag change before the event goes out, so its receivers see
// the new ones.
void QZUIComponent::followDrag(eng::Touch* touch, bool inside, eng::RefPtr<eng::Touch>& outsideTouch) {
    if (inside && isHighlighted()) {
        sendActionsForControlEvents(kDragInside);
    } else if (inside) {
        setState(kHighlighted);
        setHighlighted(true);
        sendActionsForControlEvents(kDragEnter);
    } else if (isHighlighted()) {
        setState(kNormal);
        setHighlighted(false);
        sendActionsForControlEvents(kDragExit);
    } else {
        outsideTouch = eng::RefPtr<eng::Touch>(touch);
        sendActionsForControlEvents(kDragOutside);
    }
}

void QZUIComponent::beginPress(eng::Touch* touch) {
    _touchStartPos = touch->getLocation();
    setState(kHighlighted);
    setHighlighted(true);
    sendActionsForControlEvents(kTouchDown);
}

void QZUIComponent::dropPress(bool keepState) {
    // Without a highlight there is no press to drop, and the state stays whatever `keepState`
    // says.
    if (!isHighlighted()) {
        return;
    }
    if (!keepState) {
        setState(kNormal);
    }
    setHighlighted(false);
}

bool QZUIComponent::followsPress() {
    if (isEnabled() && !isSelected()) {
        return true;
    }
    // Only the flag goes: the state is left alone and no event is sent.
    if (isHighlighted()) {
        setHighlighted(false);
    }
    return false;
}

// The caller records the end position first, since the distance test reads it. A touch that ended
// too far from its start sends neither event and is not kept in `outsideTouch`.
bool QZUIComponent::endPressInside(eng::Touch* touch, const std::function<bool()>& inside,
                                   eng::RefPtr<eng::Touch>& outsideTouch) {
    setState(kNormal);
    setHighlighted(false);
    if (!endedNearItsStart()) {
        return false;
    }
    if (!inside()) {
        outsideTouch = eng::RefPtr<eng::Touch>(touch);
        sendActionsForControlEvents(kTouchUpOutside);
        return false;
    }
    sendActionsForControlEvents(kTouchUpInside);
    return true;
}

// Compares the two ends in a straight line; the path between them does not count. With a scale
// factor of 2 the limit is 40, so an end 24 across and 32 up, exactly 40 away, still passes.
bool QZUIComponent::endedNearItsStart() const {
    const float limit = kTapDistance * eng::Director::getInstance()->getContentScaleFactor();
    return std::hypot(_touchEndPos.x - _touchStartPos.x, _touchEndPos.y - _touchStartPos.y) <= limit;
}

// Relies on `onTouchEnded` having stored the end position and holding a reference to the component
// while the handler runs.
void QZUIComponent::handleTap(eng::Touch* touch) {
    if (!endedNearItsStart() || !isTouchInside(touch) || !_scriptHandler) {
        return;
    }
    const eng::Point stage = touch->getLocation();
    QZMap::call(_scriptHandler, {{"self", this},
                                 {"stageX", eng::wholeWithin(stage.x, std::numeric_limits<int>::max())},
                                 {"stageY", eng::wholeWithin(stage.y, std::numeric_limits<int>::max())}});
}

int QZUIComponent::checkTouchInScrollView(eng::Node* node, eng::Touch* touch) const {
    for (; node; node = node->getParent()) {
        if (auto* view = dynamic_cast<eng::ScrollView*>(node)) {
            // The nearest scroll view decides, and views further up are not asked. A null touch
            // counts as outside it and gives 2.
            return touch && view->getViewRect().containsPoint(touch->getLocation()) ? 1 : 2;
        }
    }
    return 0;
}
