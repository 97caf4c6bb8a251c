/*
 * Builds a radio option as a small node tree and passes its taps to the parent group. init() puts
 * the boxes, the check mark and the content's container under one holder, wraps that in an inner
 * simple button and adds the button as a child. The group decides the selection and calls back
 * into showSelected(), which flips the visibility of the sprites kept in the fields. Tree and
 * fields hold the same sprites, so a new sprite given to a setter does not enter the tree by
 * itself.
 */
#include "ui/core/qz_radio_button_new.h"

#include "engine/scene/sprite.h"
#include "ui/core/qz_radio_button_new_group.h"
#include "ui/core/qz_simple_button.h"

namespace {

// Stretched over the view from its lower left corner.
void stretch(eng::Sprite* sprite, const eng::Size& view) {
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, 0);
    const eng::Size size = sprite->getContentSize();
    // A sprite without a size keeps its scale, since there is nothing to divide by. One 50 wide in
    // a view 100 wide gets the x scale 2.
    if (size.width > 0 && size.height > 0) {
        sprite->setScaleX(view.width / size.width);
        sprite->setScaleY(view.height / size.height);
    }
}

void takeOut(eng::Node* node) {
    if (node && node->getParent()) {
        node->removeFromParent();
    }
}

} // namespace

QZRadioButtonNew* QZRadioButtonNew::create(eng::Node* content, const eng::Size& size, eng::Sprite* boxNormal,
                                           eng::Sprite* boxSelected, eng::Sprite* clickSprite) {
    auto option = eng::makeRef<QZRadioButtonNew>();
    return option->init(content, size, boxNormal, boxSelected, clickSprite) ? eng::autoreleased(option)
                                                                            : nullptr;
}

void QZRadioButtonNew::setClickBoxNormal(eng::Sprite* box) {
    _boxNormal = eng::RefPtr<eng::Sprite>(box);
}

void QZRadioButtonNew::setClickBoxSelected(eng::Sprite* box) {
    _boxSelected = eng::RefPtr<eng::Sprite>(box);
}

void QZRadioButtonNew::setClickSprite(eng::Sprite* sprite) {
    _clickSprite = eng::RefPtr<eng::Sprite>(sprite);
}

bool QZRadioButtonNew::init(eng::Node* content, const eng::Size& size, eng::Sprite* boxNormal,
                            eng::Sprite* boxSelected, eng::Sprite* clickSprite) {
    // A refusal here comes before the first change, so an earlier build stays whole.
    if (!boxNormal || !boxSelected) {
        return false;
    }
    // A second init() drops the button of the first with the tree under it, so that one child
    // carries the tag.
    if (eng::Node* earlier = Node::getChildByTag(kInnerButtonTag)) {
        removeChild(earlier, true);
    }
    setTouchEnabled(true);
    setAnchorPoint({0.5F, 0.5F});
    setIgnoreAnchorPointForPosition(false);
    // Stored before the sprites leave their former parents below, so that the fields keep them
    // alive in between.
    setClickBoxNormal(boxNormal);
    setClickBoxSelected(boxSelected);
    setClickSprite(clickSprite);
    _viewSize = size;
    setContentSize(size);

    eng::Node* holder = eng::Node::create();
    eng::Node* container = eng::Node::create();
    setContainer(container);
    container->setContentSize(size);
    container->setAnchorPoint({0, 0});
    container->setPosition(0, 0);
    if (content) {
        takeOut(content);
        content->setAnchorPoint({0.5F, 0.5F});
        content->setPosition(size.width / 2, size.height / 2);
        container->addChild(content);
    }
    holder->setContentSize(size);
    for (eng::Sprite* sprite : {boxNormal, boxSelected, clickSprite}) {
        if (sprite) {
            takeOut(sprite);
            stretch(sprite, size);
        }
    }
    holder->addChild(boxNormal, 1);
    holder->addChild(boxSelected, 1);
    // The order 2 against 1 keeps the check mark on top, though the container is added after it.
    if (clickSprite) {
        holder->addChild(clickSprite, 2);
    }
    holder->addChild(container, 1);
    showSelected(false);

    QZSimpleButton* button = QZSimpleButton::create(holder);
    button->extendTouchBeginRect(1.0F);
    button->extendTouchEndRect(1.0F);
    button->setAnchorPoint({0.5F, 0.5F});
    button->setContentSize(size);
    // A swallowed touch would stop at the inner button, and onTouchEnded() of the option would
    // have no tap to report.
    button->setSwallow(false);
    button->setPosition(size.width / 2, size.height / 2);
    button->setTag(kInnerButtonTag);
    addChild(button);
    return true;
}

void QZRadioButtonNew::showSelected(bool selected) {
    if (_clickSprite) {
        _clickSprite->setVisible(selected);
    }
    if (_boxNormal) {
        _boxNormal->setVisible(!selected);
    }
    if (_boxSelected) {
        _boxSelected->setVisible(selected);
    }
}

// The visibility of the sprites is the record of the state; no separate flag is kept.
bool QZRadioButtonNew::isShowingSelected() const {
    return _clickSprite ? _clickSprite->isVisible() : _boxSelected && _boxSelected->isVisible();
}

void QZRadioButtonNew::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    // The inner button takes touches of its own, so it is switched along with the option. Before
    // init() there is none, and the cast gives null.
    if (auto* button = dynamic_cast<eng::Control*>(Node::getChildByTag(kInnerButtonTag))) {
        button->setEnabled(enabled);
    }
}

bool QZRadioButtonNew::onTouchBegan(eng::Touch* touch, eng::EventTouch*) {
    return isEnabled() && isVisible() && isTouchInside(touch) && checkTouchInScrollView(this, touch) != 2;
}

void QZRadioButtonNew::onTouchEnded(eng::Touch* touch, eng::EventTouch*) {
    if (!isTouchInside(touch)) {
        return;
    }
    if (auto* group = dynamic_cast<QZRadioButtonNewGroup*>(getParent())) {
        // The change handler run by clickCallBack() may drop the group, which has to last until
        // the call returns.
        const eng::RefPtr<QZRadioButtonNewGroup> held(group);
        group->clickCallBack(this);
    }
}
