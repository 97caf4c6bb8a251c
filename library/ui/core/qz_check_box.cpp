/*
 * Builds a check box from sprites and an optional label, and toggles it on a tap. The inner node
 * holds the visuals and is wrapped in a simple button; that button's touch-up-inside runs the
 * click callback, which flips the visuals, records the selection and then calls the change
 * handler. What is drawn is the state that a tap flips, so selecting from code goes through the
 * same display step but calls no handler. An init that succeeds has to come before the setters can
 * reach a visual.
 */
#include "ui/core/qz_check_box.h"

#include "engine-patches/qz_map.h"
#include "engine/scene/sprite.h"

namespace {

// Out of 255, so about three quarters of full opacity.
constexpr std::uint8_t kDimmed = 191;

} // namespace

CheckBoxNode* CheckBoxNode::create(QZLinkLabel* label, eng::Sprite* boxNormal, eng::Sprite* boxSelected,
                                   eng::Sprite* tick, float gap, bool boxFirst) {
    if (!boxNormal || !boxSelected) {
        return nullptr;
    }
    auto node = eng::makeRef<CheckBoxNode>();
    return node->init(label, boxNormal, boxSelected, tick, gap, boxFirst) ? eng::autoreleased(node) : nullptr;
}

bool CheckBoxNode::init(QZLinkLabel* label, eng::Sprite* boxNormal, eng::Sprite* boxSelected,
                        eng::Sprite* tick, float gap, bool boxFirst) {
    if (!boxNormal || !boxSelected) {
        return false;
    }
    // The parts are stored before they are detached below, so that the node's own references keep
    // them alive when their former parents let go of them.
    setLabel(label);
    setClickBoxNormal(boxNormal);
    setClickBoxSelected(boxSelected);
    setClickSprite(tick);
    for (eng::Node* part : {static_cast<eng::Node*>(boxNormal), static_cast<eng::Node*>(boxSelected),
                            static_cast<eng::Node*>(tick), static_cast<eng::Node*>(label)}) {
        if (part && part->getParent()) {
            part->removeFromParent();
        }
    }
    if (label) {
        label->setTapEnabled(false);
    }
    // Both boxes share one place and one z-order, since showChecked shows just one of them at a
    // time. The tick goes one level higher so that it draws over the box. The node starts
    // unchecked.
    addChild(boxNormal, 1);
    boxSelected->setVisible(false);
    addChild(boxSelected, 1);
    if (tick) {
        tick->setVisible(false);
        addChild(tick, 2);
    }
    if (label) {
        addChild(label, 1);
    }
    setLayout(gap, boxFirst);
    return true;
}

// The label's width is read once, here, so a text changed later needs another call. With a box of
// 30 by 30, a gap of 5 and a label 80 wide, the node is 115 by 30 and the label starts at x 35,
// centred on y 15. Without a label the gap is not counted.
void CheckBoxNode::setLayout(float gap, bool) {
    if (!_boxNormal) {
        return;
    }
    const eng::Size box = _boxNormal->getContentSize();
    const float width = _label ? _label->getContentSize().width + box.width + gap : box.width;
    setContentSize({width, box.height});
    for (eng::Sprite* part : {_boxNormal.get(), _boxSelected.get(), _tick.get()}) {
        if (part) {
            part->setAnchorPoint({0, 0});
            part->setPosition(0, 0);
        }
    }
    if (_label) {
        _label->setIgnoreAnchorPointForPosition(false);
        _label->setAnchorPoint({0, 0.5F});
        _label->setPosition(box.width + gap, box.height / 2);
    }
}

void CheckBoxNode::showChecked(bool checked) {
    if (_tick) {
        _tick->setVisible(checked);
    }
    if (_boxNormal) {
        _boxNormal->setVisible(!checked);
    }
    if (_boxSelected) {
        _boxSelected->setVisible(checked);
    }
    if (_label) {
        _label->setCurrentState(checked ? eng::Control::kHighlighted : eng::Control::kNormal, true);
    }
}

// The checked box's visibility is the node's only record of its state, so hiding that sprite by
// other means reads as unchecked.
bool CheckBoxNode::isShowingChecked() const {
    return _boxSelected && _boxSelected->isVisible();
}

void CheckBoxNode::setOpacity(std::uint8_t opacity) {
    for (eng::Node* part :
         {static_cast<eng::Node*>(_label.get()), static_cast<eng::Node*>(_boxNormal.get()),
          static_cast<eng::Node*>(_boxSelected.get()), static_cast<eng::Node*>(_tick.get())}) {
        if (part) {
            part->setOpacity(opacity);
        }
    }
}

QZCheckBox::QZCheckBox() = default;

// The button's action names this check box, which it must not outlive calling.
QZCheckBox::~QZCheckBox() {
    // The reference in _ownButton keeps the button valid up to this point, even if setSimpleButton
    // has since stored another one.
    if (_ownButton) {
        _ownButton->removeTargetWithActionForControlEvents(this, kTouchUpInside);
    }
    _changeHandler = eng::ScriptHandler();
}

QZCheckBox* QZCheckBox::create(int index, QZLinkLabel* label, eng::Sprite* boxNormal,
                               eng::Sprite* boxSelected, eng::Sprite* tick, float gap, bool boxFirst) {
    auto box = eng::makeRef<QZCheckBox>();
    return box->init(index, label, boxNormal, boxSelected, tick, gap, boxFirst) ? eng::autoreleased(box)
                                                                                : nullptr;
}

bool QZCheckBox::init(int index, QZLinkLabel* label, eng::Sprite* boxNormal, eng::Sprite* boxSelected,
                      eng::Sprite* tick, float gap, bool) {
    // The new node and button are made before anything is replaced, so a failure for want of a box
    // leaves an earlier button in place and working.
    CheckBoxNode* node = CheckBoxNode::create(label, boxNormal, boxSelected, tick, gap, true);
    QZSimpleButton* button = node ? QZSimpleButton::create(node) : nullptr;
    if (!button) {
        return false;
    }
    if (_ownButton) {
        _ownButton->removeTargetWithActionForControlEvents(this, kTouchUpInside);
        _ownButton->removeFromParent();
    }
    _ownButton = eng::RefPtr<QZSimpleButton>(button);
    setSimpleButton(button);
    button->setAnchorPoint({0, 0});
    _itemIndex = index;
    // The action captures a bare pointer to this check box. Passing this as the target as well is
    // what lets the destructor and a repeated init remove it.
    button->addTargetWithActionForControlEvents(
        this, [this](eng::Control* sender, int event) { clickCallBack(sender, event); }, kTouchUpInside);
    button->setTag(index);
    addChild(button);
    return QZUIComponent::init();
}

void QZCheckBox::setCheckBoxPos(const eng::Point& position) {
    _checkBoxPos = position;
    if (_simpleButton) {
        _simpleButton->setPosition(position);
    }
}

void QZCheckBox::setAnchorPoint(const eng::Point& anchor) {
    if (_simpleButton) {
        _simpleButton->setAnchorPoint(anchor);
    }
}

// Null when there is no button, or when the node it shows is of another type; callers must check
// for it.
CheckBoxNode* QZCheckBox::shownNode() const {
    return _simpleButton ? dynamic_cast<CheckBoxNode*>(_simpleButton->getCurStateNode()) : nullptr;
}

void QZCheckBox::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (!_simpleButton) {
        return;
    }
    _simpleButton->setEnabled(enabled);
    if (CheckBoxNode* node = shownNode()) {
        if (QZLinkLabel* label = node->getLabel()) {
            label->setEnabled(enabled);
        }
        if (enabled) {
            // Enabling puts the label in the normal state, which is the unchecked one.
            node->showChecked(node->isShowingChecked());
        }
        // Applied to the parts after their states are set, and it leaves the button's own opacity
        // alone.
        node->setOpacity(enabled ? 255 : kDimmed);
    }
}

// The value is kept even when no node can show it.
void QZCheckBox::setSelected(bool selected) {
    _selected = selected;
    if (CheckBoxNode* node = shownNode()) {
        node->showChecked(selected);
    }
}

void QZCheckBox::clickCallBack(eng::Ref*, int) {
    CheckBoxNode* node = shownNode();
    if (!node) {
        return;
    }
    // Toggles from what is drawn, not from _selected, so the stored value is brought back in line
    // with the display at each tap.
    _selected = !node->isShowingChecked();
    node->showChecked(_selected);
    // The box has already changed by now, so a handler that asks for the selection gets the new
    // value. Off the running scene the toggle still happens, but silently.
    if (isRunning() && _changeHandler) {
        // Holds the check box until the call returns, because the handler may drop the last other
        // reference to it. The first item, index 0, is reported as 1.
        const eng::RefPtr<QZCheckBox> self(this);
        QZMap::call(_changeHandler,
                    {{"self", this}, {"itemIndex", toScriptIndex(_itemIndex)}, {"isSelected", _selected}});
    }
}
