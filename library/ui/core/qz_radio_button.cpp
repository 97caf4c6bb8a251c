/*
 * Puts a radio option together from a label and box sprites and works out where each goes.
 * Creation runs init, which clears out earlier parts, lets the check box base take the new ones
 * and then applies this class's own layout.
 */
#include "ui/core/qz_radio_button.h"

QZRadioButton* QZRadioButton::create(QZLinkLabel* label, eng::Sprite* boxNormal, eng::Sprite* boxSelected,
                                     eng::Sprite* clickSprite, float gap, bool boxFirst,
                                     const eng::Point& position) {
    auto button = eng::makeRef<QZRadioButton>();
    return button->init(label, boxNormal, boxSelected, clickSprite, gap, boxFirst, position)
               ? eng::autoreleased(button)
               : nullptr;
}

bool QZRadioButton::init(QZLinkLabel* label, eng::Sprite* boxNormal, eng::Sprite* boxSelected,
                         eng::Sprite* clickSprite, float gap, bool boxFirst, const eng::Point& position) {
    // Checked before anything is removed, so a call refused here leaves the existing parts in
    // place.
    if (!boxNormal || !boxSelected) {
        return false;
    }
    for (eng::Node* old :
         {static_cast<eng::Node*>(getLabel()), static_cast<eng::Node*>(getClickBoxNormal()),
          static_cast<eng::Node*>(getClickBoxSelected()), static_cast<eng::Node*>(getClickSprite())}) {
        // A part that has since moved to another parent is left there.
        if (old && old->getParent() == this) {
            removeChild(old, true);
        }
    }
    if (!CheckBoxNode::init(label, boxNormal, boxSelected, clickSprite, gap, boxFirst)) {
        return false;
    }
    _position = position;
    setLayout(gap, boxFirst);
    return true;
}

void QZRadioButton::setLayout(float gap, bool boxFirst) {
    eng::Sprite* box = getClickBoxNormal();
    if (!box) {
        return;
    }
    QZLinkLabel* label = getLabel();
    const eng::Size boxSize = box->getContentSize();
    const float labelWidth = label ? label->getContentSize().width : 0;
    // A label 60 wide, a gap of 10 and a 20 × 20 box give 90 × 20. Box first puts the label at x =
    // 30; otherwise the box stands at x = 70.
    const eng::Size size{labelWidth + boxSize.width + gap, boxSize.height};
    setContentSize(size);
    const eng::Point boxAt = boxFirst ? eng::Point{0, 0} : eng::Point{gap + labelWidth, 0};
    for (eng::Sprite* part : {box, getClickBoxSelected(), getClickSprite()}) {
        if (part) {
            part->setAnchorPoint({0, 0});
            part->setPosition(boxAt);
        }
    }
    if (label) {
        // The anchor must count, or half the height would not centre the label vertically.
        label->setIgnoreAnchorPointForPosition(false);
        label->setAnchorPoint({0, 0.5F});
        label->setPosition(boxFirst ? gap + boxSize.width : 0, size.height / 2);
    }
}
