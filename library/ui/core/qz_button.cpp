#include "ui/core/qz_button.h"

#include "engine-patches/error_log.h"
#include "engine-patches/qz_map.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/dictionary.h"
#include "engine/core/director.h"
#include "engine/input/touch.h"
#include "engine/scene/nine_patch.h"
#include "ui/text/qz_link_label.h"

#include <algorithm>

namespace {

// Milliseconds between two touch ends that make a double tap.
constexpr std::uint32_t kDoubleTapTime = 200;

std::uint32_t now() {
    return eng::Director::getInstance()->getFrameTime();
}

} // namespace

QZButton::QZButton() = default;

QZButton::~QZButton() = default;

QZButton* QZButton::create(QZLinkLabel* label, eng::NinePatch* skin) {
    auto button = eng::makeRef<QZButton>();
    return button->initButtonStyle(label, skin) ? eng::autoreleased(button) : nullptr;
}

bool QZButton::initButtonStyle(QZLinkLabel* label, eng::NinePatch* skin) {
    if (!QZUIComponent::init()) {
        return false;
    }
    if (label) {
        label->setZoomOnTouchDown(false);
        label->setTapEnabled(false);
    } else {
        _noLabel = true;
    }
    setTapEnabled(true);
    setAdjustSkin(true);
    setPreferredSize({});
    _initialised = true;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5F, 0.5F});
    if (label) {
        setCurrentLabel(label);
        if (label->getParent()) {
            label->removeFromParent();
        }
        addChild(label, 1);
    }
    setOpacity(255);
    setBackgroundSkin(skin);
    setSkinForState(skin, kNormal);
    needsLayout();
    return true;
}

QZLinkLabel* QZButton::getCurrentLabel() const {
    return _currentLabel.get();
}

void QZButton::setCurrentLabel(QZLinkLabel* label) {
    _currentLabel = eng::RefPtr<QZLinkLabel>(label);
}

eng::NinePatch* QZButton::getBackgroundSkin() const {
    return _backgroundSkin.get();
}

void QZButton::setBackgroundSkin(eng::NinePatch* skin) {
    _backgroundSkin = eng::RefPtr<eng::NinePatch>(skin);
}

eng::NinePatch* QZButton::getSkinForState(int state) const {
    for (const int key : {state, static_cast<int>(kNormal)}) {
        if (const auto found = _skins.find(key); found != _skins.end() && found->second) {
            return found->second.get();
        }
    }
    return nullptr;
}

void QZButton::setSkinForState(eng::NinePatch* skin, int state) {
    const eng::RefPtr<eng::NinePatch> added(skin);
    if (const auto found = _skins.find(state); found != _skins.end()) {
        const eng::RefPtr<eng::NinePatch> old = std::move(found->second);
        _skins.erase(found);
        if (old && old->getParent() == this) {
            removeChild(old.get(), true);
        }
    }
    if (skin) {
        _skins[state] = added;
        skin->setVisible(false);
        skin->setAnchorPoint({0.5F, 0.5F});
        if (skin->getParent()) {
            skin->removeFromParent();
        }
        addChild(skin, 0);
        if (_preferredSize.width != 0 || _preferredSize.height != 0) {
            skin->setContentSize({_preferredSize.width + 1, _preferredSize.height + 1});
            skin->setContentSize(_preferredSize);
        }
    }
    needsLayout();
}

eng::Dictionary* QZButton::getSkinDispatchMap() const {
    eng::Dictionary* skins = eng::Dictionary::create();
    for (const auto& [state, skin] : _skins) {
        skins->setObject(skin.get(), state);
    }
    return skins;
}

void QZButton::setSkinDispatchMap(eng::Dictionary* skins) {
    std::map<int, eng::RefPtr<eng::NinePatch>> kept;
    if (skins) {
        for (const auto& [key, object] : *skins) {
            auto* skin = dynamic_cast<eng::NinePatch*>(object.get());
            if (const int* state = std::get_if<int>(&key); skin && state) {
                kept[*state] = eng::RefPtr<eng::NinePatch>(skin);
            }
        }
    }
    _skins.swap(kept);
}

std::string QZButton::getTextForState(int state) const {
    return _currentLabel ? _currentLabel->getTextForState(state) : std::string();
}

void QZButton::setTextForState(const std::string& text, int state) {
    if (_currentLabel) {
        _currentLabel->setTextForState(text, state);
        needsLayout();
    }
}

void QZButton::setText(const std::string& text) {
    for (const int state : {kNormal, kHighlighted, kDisabled}) {
        setTextForState(text, state);
    }
}

eng::Size QZButton::getLabelDimensionForState(int state) const {
    return _currentLabel ? _currentLabel->getDimensionsForState(state) : eng::Size();
}

void QZButton::setLabelDimensionForState(const eng::Size& dimensions, int state) {
    if (_currentLabel) {
        _currentLabel->setDimensionsForState(dimensions, state);
        needsLayout();
    }
}

eng::Color3B QZButton::getLabelColorForState(int) const {
    return {255, 255, 255};
}

void QZButton::setLabelColorForState(const eng::Color3B&, int) {}

void QZButton::setPadding(float x, float y) {
    setPaddingX(x);
    setPaddingY(y);
    needsLayout();
}

void QZButton::setPreferredSize(const eng::Size& size) {
    if (size.width == 0 && size.height == 0) {
        setAdjustSkin(true);
    } else {
        setAdjustSkin(false);
        const eng::Size labelSize = _currentLabel ? _currentLabel->getBoundingBox().size : eng::Size();
        eng::Size filled = size;
        if (filled.width == 0) {
            filled.width = labelSize.width + 2 * _paddingX;
        } else if (filled.height == 0) {
            filled.height = labelSize.height + 2 * _paddingY;
        }
        for (const auto& [state, skin] : _skins) {
            if (skin) {
                skin->setContentSize(filled);
            }
        }
    }
    _preferredSize = size;
    needsLayout();
}

void QZButton::setZoomTouchScaleWithTime(float scale, float seconds) {
    _zoomTouchScale = scale;
    _zoomTouchTime = seconds;
}

void QZButton::showSkin() {
    if (_backgroundSkin) {
        _backgroundSkin->setVisible(false);
    }
    setBackgroundSkin(getSkinForState(getState()));
}

void QZButton::needsLayout() {
    if (!_initialised) {
        return;
    }
    showSkin();
    eng::NinePatch* skin = _backgroundSkin.get();
    eng::Size labelSize;
    if (_currentLabel) {
        _currentLabel->needsLayout();
        labelSize = _currentLabel->getBoundingBox().size;
    }
    if (_adjustSkin && skin) {
        if (_currentLabel) {
            skin->setContentSize({labelSize.width + 2 * _paddingX, labelSize.height + 2 * _paddingY});
        } else {
            eng::Size size = skin->getContentSize();
            size.width = size.width > 0 ? size.width : labelSize.width;
            size.height = size.height > 0 ? size.height : labelSize.height;
            skin->setContentSize(size);
        }
    }
    const eng::Size skinSize = skin ? skin->getBoundingBox().size : eng::Size();
    if (_currentLabel) {
        setContentSize(
            {std::max(labelSize.width, skinSize.width), std::max(labelSize.height, skinSize.height)});
        _currentLabel->setVisible(true);
    } else {
        setContentSize(skinSize);
    }
    if (skin) {
        skin->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        skin->setVisible(true);
    }
}

void QZButton::skinLayout() {
    showSkin();
    if (eng::NinePatch* skin = _backgroundSkin.get()) {
        setContentSize(skin->getBoundingBox().size);
        skin->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        skin->setVisible(true);
    }
}

void QZButton::setCurrentState(int state, bool lock) {
    if (_currentLabel) {
        _currentLabel->setCurrentState(state, lock);
    }
    setState(state);
    _stateLocked = lock;
    needsLayout();
}

void QZButton::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    needsLayout();
    if (_initialised && _currentLabel) {
        _currentLabel->setEnabled(enabled);
    }
}

void QZButton::setSelected(bool selected) {
    Control::setSelected(selected);
    needsLayout();
}

void QZButton::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    if (_currentLabel) {
        _currentLabel->setCurrentState(getState(), false);
    }
    stopActionByTag(kZoomActionTag);
    needsLayout();
    if (_zoomOnTouchDown) {
        const bool zoomIn = isHighlighted() && isEnabled() && !isSelected();
        const float target = zoomIn ? _zoomTouchScale * _baseScale : _baseScale;
        runAction(eng::ScaleTo::create(_zoomTouchTime, target))->setTag(kZoomActionTag);
    }
}

void QZButton::setScale(float scale) {
    QZUIComponent::setScale(scale);
    _baseScale = scale;
}

void QZButton::onExit() {
    // The dispatcher hands a node that is not running no more phases: a press ends here. A locked
    // button took no press.
    if (!_stateLocked) {
        dropPress(false);
    }
    stopActionByTag(kZoomActionTag);
    setScale(1);
    QZUIComponent::onExit();
}

bool QZButton::isTouchInsideWithRatio(eng::Touch* touch, eng::Point ratio, bool unconditional) {
    if (!touch || !getParent()) {
        return false;
    }
    const eng::Point location = getParent()->convertToNodeSpace(touch->getLocation());
    const eng::Rect box = getBoundingBox();
    if (!unconditional) {
        ratio.x = box.size.width >= _ratioLimit.width ? 1 : ratio.x;
        ratio.y = box.size.height >= _ratioLimit.height ? 1 : ratio.y;
    }
    return box.scaledAboutCentre(ratio.x, ratio.y).containsPoint(location);
}

bool QZButton::onTouchBegan(eng::Touch* touch, eng::EventTouch*) {
    if (!touch || !isEnabled() || !isVisible() || !isTouchInsideWithRatio(touch, _touchBeginRatio, false)) {
        return false;
    }
    if (_stateLocked) {
        return true;
    }
    if (!clippingParentContainPoint(touch->getLocation())) {
        LogE("Here is the case of click no response!!!");
        return false;
    }
    const eng::RefPtr<QZButton> self(this);
    beginPress(touch);
    if (_tapArmed && now() - _lastTapTime > kDoubleTapTime) {
        _tapArmed = false;
    }
    return true;
}

void QZButton::onTouchMoved(eng::Touch* touch, eng::EventTouch* event) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZButton> self(this);
    QZUIComponent::onTouchMoved(touch, event);
    if (_stateLocked || !followsPress()) {
        return;
    }
    followDrag(touch, isTouchInsideWithRatio(touch, _touchEndRatio, true), _outsideTouch);
}

void QZButton::onTouchEnded(eng::Touch* touch, eng::EventTouch*) {
    if (!touch) {
        return;
    }
    const eng::RefPtr<QZButton> self(this);
    const std::uint32_t end = now();
    bool doubleTap = false;
    if (!_tapArmed) {
        _lastTapTime = end;
        _tapArmed = true;
    } else {
        doubleTap = end - _lastTapTime <= kDoubleTapTime;
        _tapArmed = false;
    }
    _touchEndPos = touch->getLocation();
    if (eng::Node* parent = getParent(); parent && isVisible()) {
        parent->checkChildInfo(2, this, touch);
    }
    if (_stateLocked || !isRunning()) {
        return;
    }
    if (!endPressInside(
            touch, [&] { return isTouchInsideWithRatio(touch, _touchEndRatio, true); }, _outsideTouch)) {
        return;
    }
    if (doubleTap) {
        if (_doubleHandler) {
            QZMap::call(_doubleHandler, {{"self", this}});
        }
    } else if (getTapHandler()) {
        QZMap::call(getTapHandler(), {{"self", this}});
    }
}

void QZButton::onTouchCancelled(eng::Touch* touch, eng::EventTouch* event) {
    if (_stateLocked) {
        return;
    }
    const eng::RefPtr<QZButton> self(this);
    QZUIComponent::onTouchCancelled(touch, event);
    setState(kNormal);
    setHighlighted(false);
    sendActionsForControlEvents(kTouchCancel);
}
