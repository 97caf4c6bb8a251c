/*
 * Turns touches into a highlight and control events, and the button's flags into a look. Setters
 * that take effect end in needsLayout(), which picks the state, sizes the button, shows one
 * background and colours the title. The highlight also records whether the finger was on the
 * button at the last phase, which onTouchMoved() needs to tell entering from staying. Title and
 * backgrounds are both held references and children, so replacing one has to update both.
 */
#include "engine/controls/control_button.h"

#include "engine/input/touch.h"
#include "engine/scene/nine_patch.h"
#include "engine/text/label.h"

#include <algorithm>

namespace eng {

namespace {

constexpr Color3B kWhite{255, 255, 255};

} // namespace

ControlButton::ControlButton() = default;

ControlButton::~ControlButton() = default;

ControlButton* ControlButton::create(Label* title, NinePatch* background) {
    auto button = makeRef<ControlButton>();
    return button->initWithTitleAndBackground(title, background) ? autoreleased(button) : nullptr;
}

bool ControlButton::initWithTitleAndBackground(Label* title, NinePatch* background) {
    if (!Control::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5F, 0.5F});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Set before touches are enabled, so that a first initialisation installs one listener with
    // these settings instead of replacing it at each change.
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // From here on needsLayout() does its work; earlier calls return at once.
    _initialised = true;
    if (title) {
        // Stored before setTitleLabel(), whose layout would turn the title white without this
        // entry; emplace() leaves a colour set earlier in place.
        _titleColors.emplace(kNormal, title->getColor());
    }
    setTitleLabel(title);
    setBackgroundForState(background, kNormal);
    return true;
}

void ControlButton::setTitleLabel(Label* title) {
    // A title that holds the button is not taken.
    if (title && !title->canMoveUnder(this)) {
        return;
    }
    // The new title is held first: it may be the one that leaves.
    const RefPtr<Label> added(title);
    // When the same label is set again, it leaves here and is added anew below.
    if (_title && _title->getParent() == this) {
        removeChild(_title.get(), true);
    }
    _title = added;
    if (title) {
        if (title->getParent()) {
            title->removeFromParent();
        }
        addChild(title, 1);
    }
    needsLayout();
}

NinePatch* ControlButton::getBackgroundForState(int state) const {
    for (const int key : {state, static_cast<int>(kNormal)}) {
        if (const auto found = _backgrounds.find(key); found != _backgrounds.end()) {
            return found->second.get();
        }
    }
    return nullptr;
}

void ControlButton::setBackgroundForState(NinePatch* background, int state) {
    // A background that holds the button is not taken.
    if (background && !background->canMoveUnder(this)) {
        return;
    }
    const RefPtr<NinePatch> added(background);
    if (const auto found = _backgrounds.find(state); found != _backgrounds.end()) {
        // Moved out first, so that the background outlives its entry until it has been removed as
        // a child.
        const RefPtr<NinePatch> old = std::move(found->second);
        _backgrounds.erase(found);
        if (old->getParent() == this) {
            removeChild(old.get(), true);
        }
    }
    if (background) {
        _backgrounds[state] = added;
        if (background->getParent()) {
            background->removeFromParent();
        }
        background->setVisible(false);
        background->setAnchorPoint({0.5F, 0.5F});
        addChild(background, 0);
    }
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(int state) const {
    for (const int key : {state, static_cast<int>(kNormal)}) {
        if (const auto found = _titleColors.find(key); found != _titleColors.end()) {
            return found->second;
        }
    }
    return kWhite;
}

void ControlButton::setTitleColorForState(const Color3B& color, int state) {
    _titleColors[state] = color;
    needsLayout();
}

void ControlButton::setPreferredSize(const Size& size) {
    _preferredSize = size;
    // Only a size of zero both ways counts as zero: {100, 0} turns adjustment off, and the layout
    // then raises the height to the title's.
    _adjustBackground = size.width == 0 && size.height == 0;
    needsLayout();
}

void ControlButton::setAdjustBackground(bool adjust) {
    _adjustBackground = adjust;
    needsLayout();
}

void ControlButton::setMargins(float horizontal, float vertical) {
    _horizontalMargin = horizontal;
    _verticalMargin = vertical;
    needsLayout();
}

int ControlButton::getLookState() const {
    if (!isEnabled()) {
        return kDisabled;
    }
    if (isHighlighted()) {
        return kHighlighted;
    }
    return isSelected() ? kSelected : kNormal;
}

void ControlButton::needsLayout() {
    if (!_initialised) {
        return;
    }
    const int state = getLookState();
    // Replaces the state that setEnabled() stored, which takes no account of highlight and
    // selection.
    setState(state);
    const Size title = _title ? _title->getContentSize() : Size();
    // A 60 by 20 title with the default margins of 12 and 2 gives 84 by 24. With a preferred size
    // of {100, 0} the maximum below makes it 100 by 20.
    Size size = _adjustBackground || (_preferredSize.width == 0 && _preferredSize.height == 0)
                    ? Size{title.width + 2 * _horizontalMargin, title.height + 2 * _verticalMargin}
                    : _preferredSize;
    size = {std::max(size.width, title.width), std::max(size.height, title.height)};
    setContentSize(size);
    const Point centre{size.width / 2, size.height / 2};
    NinePatch* shown = getBackgroundForState(state);
    for (const auto& [key, background] : _backgrounds) {
        background->setVisible(background.get() == shown);
    }
    if (shown) {
        shown->setContentSize(size);
        shown->setPosition(centre);
    }
    if (_title) {
        _title->setColor(getTitleColorForState(state));
        _title->setPosition(centre);
    }
}

bool ControlButton::isShown() const {
    // A hidden ancestor hides the button though its own flag is still set.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool ControlButton::onTouchBegan(Touch* touch, EventTouch*) {
    if (!touch || !isEnabled() || !isRunning() || !isShown() ||
        !clippingParentContainPoint(touch->getLocation()) || !isTouchInside(touch)) {
        return false;
    }
    // The look changes before the event goes out, so actions find the button highlighted. Nothing
    // of the button is used after them, as they may remove it.
    setHighlighted(true);
    sendActionsForControlEvents(kTouchDown);
    return true;
}

void ControlButton::onTouchMoved(Touch* touch, EventTouch*) {
    if (!touch) {
        return;
    }
    // Disabled or selected in mid-press, the button gives up its highlight and sends no drag
    // events.
    if (!isEnabled() || isSelected()) {
        if (isHighlighted()) {
            setHighlighted(false);
        }
        return;
    }
    // A finger that goes out and comes back gives drag exit, drag outside while it moves out
    // there, drag enter, then drag inside.
    const bool inside = isTouchInside(touch);
    if (inside && isHighlighted()) {
        sendActionsForControlEvents(kDragInside);
    } else if (inside) {
        setHighlighted(true);
        sendActionsForControlEvents(kDragEnter);
    } else if (isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(kDragExit);
    } else {
        sendActionsForControlEvents(kDragOutside);
    }
}

void ControlButton::onTouchEnded(Touch* touch, EventTouch*) {
    if (!touch) {
        return;
    }
    const RefPtr<ControlButton> self(this);
    // Cleared first, so actions see the button unhighlighted; where the finger lifted is tested
    // afresh, not taken from the last move.
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(touch) ? kTouchUpInside : kTouchUpOutside);
}

void ControlButton::onTouchCancelled(Touch*, EventTouch*) {
    const RefPtr<ControlButton> self(this);
    setHighlighted(false);
    sendActionsForControlEvents(kTouchCancel);
}

void ControlButton::onExit() {
    if (isHighlighted()) {
        // Otherwise the button would come back to the stage still looking pressed.
        setHighlighted(false);
    }
    Control::onExit();
}

} // namespace eng
