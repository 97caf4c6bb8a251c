/*
 * Runs a button that shows one node for each control state and zooms while pressed. needsLayout()
 * picks the node for the present state, hides the one before and gives the button the node's size.
 * A press lives in _activeTouches from onTouchBegan() until the finger ends, is cancelled or the
 * button leaves the scene, and a tap is reported at the end. The script touch handler has a
 * listener of its own, kept with its settings in a dictionary that is the node's user object.
 */
#include "ui/core/qz_simple_button.h"

#include "engine-patches/error_log.h"
#include "engine-patches/qz_map.h"
#include "engine/actions/call_func.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/dictionary.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/values.h"
#include "engine/input/touch.h"

namespace {

// A side at least this long, in points, is not enlarged for touches.
constexpr float kEnlargedBelow = 150;

// At most one of the two keys is filled, as a new listener is stored only after both are cleared.
constexpr const char* kOneByOneKey = "touchListenerOneByOne";
constexpr const char* kAllAtOnceKey = "touchListenerAllAtOnce";

template <class T>
T storedValue(const eng::Dictionary& settings, const char* key) {
    // A value stored under another type fails the cast and reads like a missing one.
    const auto* value = dynamic_cast<const eng::Value<T>*>(settings.objectForKey(key));
    return value ? value->getValue() : T{};
}

} // namespace

QZSimpleButton::QZSimpleButton() = default;

// A listener under a fixed priority is not the node's, so it is taken out here.
QZSimpleButton::~QZSimpleButton() {
    removeLayerListener();
}

QZSimpleButton* QZSimpleButton::create(eng::Node* node) {
    auto button = eng::makeRef<QZSimpleButton>();
    return button->init(node) ? eng::autoreleased(button) : nullptr;
}

bool QZSimpleButton::init(eng::Node* node) {
    if (!QZUIComponent::init()) {
        return false;
    }
    // needsLayout() returns at once until this is set, so calls made during the base
    // initialisation lay nothing out.
    _initialised = true;
    setTouchEnabled(true);
    setCurStateNode(node);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5F, 0.5F});
    setColor({255, 255, 255});
    setOpacity(255);
    setNodeForState(node, kNormal);
    needsLayout();
    return true;
}

void QZSimpleButton::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    // The value replaces what each direct child had: a child at 128 goes to 255 with the button.
    const auto children = getChildren();
    for (const auto& child : children) {
        child->setOpacity(opacity);
    }
}

void QZSimpleButton::setZoomTouchScaleWithTime(float scale, float seconds) {
    _zoomTouchScale = scale;
    _zoomTouchTime = seconds;
}

void QZSimpleButton::setNodeForState(eng::Node* node, unsigned int state) {
    // The node may be the very one stored for this state, which is erased and taken out below;
    // this reference keeps it alive until it is added again.
    const eng::RefPtr<eng::Node> added(node);
    if (const auto found = _stateNodes.find(state); found != _stateNodes.end()) {
        const eng::RefPtr<eng::Node> old = std::move(found->second);
        _stateNodes.erase(found);
        if (old && old->getParent() == this) {
            removeChild(old.get(), true);
        }
    }
    if (!node) {
        return;
    }
    _stateNodes[state] = added;
    // Hidden until needsLayout() picks it, so that nodes of other states stay out of sight.
    node->setVisible(false);
    node->setAnchorPoint({0.5F, 0.5F});
    if (node->getParent()) {
        node->removeFromParent();
    }
    addChild(node, 0);
    if (static_cast<int>(state) == getState()) {
        needsLayout();
    }
}

eng::Node* QZSimpleButton::getNodeForState(unsigned int state) const {
    // The normal node stands in for a state without one: a button given only that node keeps
    // showing it when disabled or pressed.
    for (const unsigned int key : {state, static_cast<unsigned int>(kNormal)}) {
        if (const auto found = _stateNodes.find(key); found != _stateNodes.end() && found->second) {
            return found->second.get();
        }
    }
    return nullptr;
}

eng::Dictionary* QZSimpleButton::getStateNodeDispatchMap() const {
    // A snapshot: later changes to this dictionary do not reach the button.
    eng::Dictionary* nodes = eng::Dictionary::create();
    for (const auto& [state, node] : _stateNodes) {
        nodes->setObject(node.get(), static_cast<int>(state));
    }
    return nodes;
}

// Skips entries that are no nodes or whose key is not an int from 0 up; null empties the map. Only
// the map changes: no child is added, removed or laid out here.
void QZSimpleButton::setStateNodeDispatchMap(eng::Dictionary* nodes) {
    std::map<unsigned int, eng::RefPtr<eng::Node>> kept;
    if (nodes) {
        for (const auto& [key, object] : *nodes) {
            auto* node = dynamic_cast<eng::Node*>(object.get());
            if (const int* state = std::get_if<int>(&key); node && state && *state >= 0) {
                kept[static_cast<unsigned int>(*state)] = eng::RefPtr<eng::Node>(node);
            }
        }
    }
    _stateNodes.swap(kept);
}

void QZSimpleButton::setCurrentState(int state, bool lock) {
    setState(state);
    // While the lock holds, a new touch starts no press, and a finger already down ends without a
    // tap.
    _stateLocked = lock;
    needsLayout();
}

eng::Dictionary* QZSimpleButton::touchSettings() {
    auto* settings = dynamic_cast<eng::Dictionary*>(getUserObject());
    // A user object of another type is replaced, so this slot belongs to the button's settings.
    if (!settings) {
        settings = eng::Dictionary::create();
        setUserObject(settings);
    }
    return settings;
}

void QZSimpleButton::registerScriptTouchFunction(eng::ScriptHandler handler, bool multiTouch, int priority,
                                                 bool swallow) {
    const eng::RefPtr<eng::Dictionary> settings(touchSettings());
    bool changed = false;
    // A missing value counts as 0 or false.
    const auto write = [&]<class T>(const char* key, T value) {
        if (storedValue<T>(*settings, key) != value) {
            settings->setObject(eng::Value<T>::create(value), key);
            changed = true;
        }
    };
    // A first call for many touches at priority 0 without swallowing writes nothing, since these
    // equal what missing keys read as.
    write("touchMode", multiTouch ? 0 : 1);
    write("priority", priority);
    write("swallowTouches", swallow);
    // A listener gets its mode, priority and swallowing when it is made, so a live one is replaced
    // by switching off and on. Equal settings leave it in place.
    if (changed && storedValue<bool>(*settings, "touchEnabled")) {
        setTouchEnabledForLayer(false);
        setTouchEnabledForLayer(true);
    }
    // The layer's own settings are passed unchanged, so that the button's listener stays as it is.
    Layer::registerScriptTouchHandler(std::move(handler), getTouchMode() == TouchMode::AllAtOnce,
                                      getTouchPriority(), isSwallowsTouches());
}

void QZSimpleButton::removeLayerListener() {
    auto* settings = dynamic_cast<eng::Dictionary*>(getUserObject());
    if (!settings) {
        return;
    }
    // Both keys are tried, because the stored mode may have changed since the listener was made.
    for (const char* key : {kAllAtOnceKey, kOneByOneKey}) {
        if (auto* listener = dynamic_cast<eng::EventListener*>(settings->objectForKey(key))) {
            eng::EventDispatcher::getInstance()->removeEventListener(listener);
        }
        settings->removeObjectForKey(key);
    }
}

void QZSimpleButton::setTouchEnabledForLayer(bool enabled) {
    const eng::RefPtr<eng::Dictionary> settings(touchSettings());
    settings->setObject(eng::Bool::create(enabled), "touchEnabled");
    // The former listener goes first, so that switching on twice leaves one and not two.
    removeLayerListener();
    if (!enabled) {
        return;
    }
    const bool oneByOne = storedValue<int>(*settings, "touchMode") == 1;
    const eng::RefPtr<eng::EventListener> listener = addTouchListener(
        oneByOne ? TouchMode::OneByOne : TouchMode::AllAtOnce, storedValue<bool>(*settings, "swallowTouches"),
        storedValue<int>(*settings, "priority"), true);
    const char* key = oneByOne ? kOneByOneKey : kAllAtOnceKey;
    settings->setObject(listener.get(), key);
}

bool QZSimpleButton::isTouchInsideWithRatio(eng::Touch* touch, eng::Point ratio) {
    if (!touch || !getParent()) {
        return false;
    }
    const eng::Point location = getTouchLocation(touch);
    const eng::Rect box = getBoundingBox();
    const eng::Size content = getContentSize();
    // Each side is judged alone, by its unscaled length: a button of 100 by 200 with the ratio 1.5
    // both ways reacts within 150 by 200. The box itself carries the present zoom.
    const float rx = content.width >= kEnlargedBelow ? 1 : ratio.x;
    const float ry = content.height >= kEnlargedBelow ? 1 : ratio.y;
    return box.scaledAboutCentre(rx, ry).containsPoint(location);
}

void QZSimpleButton::runZoom(float scale) {
    runAction(eng::ScaleTo::create(_zoomTouchTime, scale))->setTag(kZoomActionTag);
}

void QZSimpleButton::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    // The plain zoom breaks off whatever runs and heads for the new scale at once. The other kind
    // lets the zoom in finish first, so that even a short tap shows it whole.
    if (!_zoomTouchNewType) {
        stopActionByTag(kZoomActionTag);
        needsLayout();
        if (_zoomOnTouchDown) {
            runZoom(zoomsIn() ? _zoomTouchScale : 1);
        }
        return;
    }
    if (zoomsIn()) {
        stopActionByTag(kZoomActionTag);
        needsLayout();
        eng::FiniteTimeActions steps;
        steps.emplace_back(eng::ScaleTo::create(_zoomTouchTime, _zoomTouchScale));
        steps.emplace_back(eng::CallFunc::create([this](eng::Node*) { zoomActionCallback(); }));
        runAction(eng::Sequence::create(std::move(steps)))->setTag(kZoomActionTag);
    } else if (!getActionByTag(kZoomActionTag)) {
        runZoom(1);
    }
}

// Called as the last step of the zoom in, whose sequence still has the tag, hence the stop before
// the next zoom. If the button still zooms in, it stays enlarged.
void QZSimpleButton::zoomActionCallback() {
    if (_zoomTouchNewType && !zoomsIn()) {
        stopActionByTag(kZoomActionTag);
        runZoom(1);
    }
}

void QZSimpleButton::needsLayout() {
    if (!_initialised) {
        return;
    }
    if (_curStateNode) {
        _curStateNode->setVisible(false);
    }
    setCurStateNode(getNodeForState(static_cast<unsigned int>(getState())));
    eng::Node* node = _curStateNode.get();
    if (!node) {
        setContentSize({});
        return;
    }
    const eng::Size before = getContentSize();
    node->setPosition(before.width / 2, before.height / 2);
    // The box includes the node's own scale: a node of 80 by 40 at scale 2 makes a button of 160
    // by 80, with the node centred at (80, 40).
    const eng::Size size = node->getBoundingBox().size;
    setContentSize(size);
    node->setPosition(size.width / 2, size.height / 2);
    node->setVisible(true);
}

void QZSimpleButton::onExit() {
    // The dispatcher hands a node that is not running no more phases: the presses end here.
    _activeTouches.clear();
    endPress();
    // Comes after endPress(), since dropping the highlight may start a zoom. The stop can leave
    // the scale part way, so it is set to 1 for the next entry.
    stopActionByTag(kZoomActionTag);
    setScale(1);
    QZUIComponent::onExit();
}

void QZSimpleButton::releasePress(eng::Touch* touch) {
    // The press ends with its last finger: of two, the first to lift changes nothing, nor does a
    // finger that was never recorded.
    if (touch && _activeTouches.erase(touch->getId()) != 0 && _activeTouches.empty()) {
        endPress();
    }
}

void QZSimpleButton::endPress() {
    // A lock keeps the state it set; only the highlight of the press goes.
    dropPress(_stateLocked);
}

bool QZSimpleButton::onTouchBegan(eng::Touch* touch, eng::EventTouch* event) {
    if (!isTouchInsideWithRatio(touch, _touchBeginRatio) || !isEnabled() || !isVisible()) {
        return false;
    }
    // The touch is claimed but not recorded, so its end finds no entry and makes no tap.
    if (_stateLocked || (_singleTouch && !_activeTouches.empty())) {
        return true;
    }
    if (!clippingParentContainPoint(touch->getLocation())) {
        LogE("Here is the case of click no response!!!");
        return false;
    }
    // A handler of the press may remove the button, so it is held until the method returns; the
    // other touch methods do the same.
    const eng::RefPtr<QZSimpleButton> self(this);
    // Recorded before the handlers run, so that onExit() can clear the entry if one of them takes
    // the button off the scene.
    _activeTouches[touch->getId()] = eng::RefPtr<eng::Touch>(touch);
    Layer::onTouchBegan(touch, event);
    beginPress(touch);
    if (eng::Node* parent = getParent()) {
        parent->checkChildInfo(0, this, touch);
    }
    pushDownEvent();
    return true;
}

void QZSimpleButton::onTouchMoved(eng::Touch* touch, eng::EventTouch* event) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZSimpleButton> self(this);
    QZUIComponent::onTouchMoved(touch, event);
    if (_stateLocked || !followsPress()) {
        return;
    }
    // In single touch mode a move counts only while one finger is recorded, and in either mode
    // only for a recorded finger.
    if ((_singleTouch && _activeTouches.size() > 1) || !_activeTouches.contains(touch->getId())) {
        return;
    }
    Layer::onTouchMoved(touch, event);
    followDrag(touch, isTouchInsideWithRatio(touch, _touchEndRatio), _outsideTouch);
}

void QZSimpleButton::onTouchEnded(eng::Touch* touch, eng::EventTouch* event) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZSimpleButton> self(this);
    // The button may have been hidden, removed or locked since the press began. The finger is let
    // go in each case, but a locked button goes on far enough to tell its parent.
    if (!isVisible() || !isRunning() || _stateLocked) {
        releasePress(touch);
        if (!isVisible() || !isRunning()) {
            return;
        }
    }
    _touchEndPos = touch->getLocation();
    if (eng::Node* parent = getParent()) {
        parent->checkChildInfo(2, this, touch);
    }
    // The finger is erased before the map is tested for being empty, so it does not count itself.
    // If the parent's call above took the button off the scene, onExit() has cleared the map and
    // this returns.
    if (_stateLocked || _activeTouches.erase(touch->getId()) == 0 ||
        (_singleTouch && !_activeTouches.empty())) {
        return;
    }
    Layer::onTouchEnded(touch, event);
    if (!endPressInside(
            touch, [&] { return isTouchInsideWithRatio(touch, _touchEndRatio); }, _outsideTouch)) {
        return;
    }
    // Handlers run by the end of the press may have removed the button, so isRunning() is asked
    // once more.
    if (_tapHandler && isRunning()) {
        QZMap::call(_tapHandler, {{"self", this}, {"tag", getTag()}});
    }
}

void QZSimpleButton::onTouchCancelled(eng::Touch* touch, eng::EventTouch* event) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZSimpleButton> self(this);
    // Under the lock the finger is let go, without the state change or the cancel event.
    if (_stateLocked) {
        releasePress(touch);
        return;
    }
    // A finger refused at its begin has no press to cancel.
    if (_activeTouches.erase(touch->getId()) == 0) {
        return;
    }
    _touchEndPos = touch->getLocation();
    // Set before setHighlighted(), which may lay the button out by its state.
    setState(kNormal);
    setHighlighted(false);
    sendActionsForControlEvents(kTouchCancel);
    QZUIComponent::onTouchCancelled(touch, event);
}
