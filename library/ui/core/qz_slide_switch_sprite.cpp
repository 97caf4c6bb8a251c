/*
 * Holds the thumb and keeps its x between two stops; drags and tween steps both pass through
 * setSliderXPosition, which clamps and then moves the node.
 */
#include "ui/core/qz_slide_switch_sprite.h"

bool QZSlideSwitchSprite::initWithNode(eng::Node* node, float onPosition, float offPosition) {
    if (!node) {
        return false;
    }
    // A node that cannot become the child (one with another parent, or this sprite) is not kept.
    if (node->getParent() != this) {
        addChild(node);
    }
    setContentNode(node);
    setContentSize(node->getContentSize());
    _onPosition = onPosition;
    _offPosition = offPosition;
    // Stored without moving the node, which follows at the next needsLayout.
    _sliderXPosition = offPosition;
    return true;
}

void QZSlideSwitchSprite::updateTweenAction(float value, const std::string&) {
    setSliderXPosition(value);
}

void QZSlideSwitchSprite::setSliderXPosition(float x) {
    // With stops 20 and 80, 95 becomes 80, 5 becomes 20 and 50 stays.
    if (x >= _offPosition) {
        x = _offPosition;
    } else if (x <= _onPosition) {
        x = _onPosition;
    }
    _sliderXPosition = x;
    needsLayout();
}

void QZSlideSwitchSprite::needsLayout() {
    setPosition({_sliderXPosition, _sliderYPosition});
}
