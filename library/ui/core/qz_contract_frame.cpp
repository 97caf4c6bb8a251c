/*
 * Opens and closes a frame node by adding it to the panel and removing it again, driven by a
 * button's touch-up-inside. Init connects the button and places both nodes, but the frame joins
 * the panel only at the first toggle.
 */
#include "ui/core/qz_contract_frame.h"

#include "ui/core/qz_button.h"

QZContractFrame::QZContractFrame() = default;

// The button's action names this panel, which must not be called once gone.
QZContractFrame::~QZContractFrame() {
    if (_targeted) {
        _targeted->removeTargetWithActionForControlEvents(this, kTouchUpInside);
    }
}

QZContractFrame* QZContractFrame::create(QZButton* button, eng::Node* frame) {
    auto panel = eng::makeRef<QZContractFrame>();
    return panel->init(button, frame) ? eng::autoreleased(panel) : nullptr;
}

bool QZContractFrame::init(QZButton* button, eng::Node* frame) {
    if (!QZUIComponent::init()) {
        return false;
    }
    setTouchEnabled(false);
    // Stored first, so that the panel's reference keeps the button alive while it leaves its
    // former parent.
    setButton(button);
    if (button) {
        button->setPosition(_buttonPosition);
        if (button->getParent()) {
            button->removeFromParent();
        }
        addChild(button, 1);
    }
    setContractFrame(frame);
    if (frame) {
        frame->setPosition(_framePosition);
    }
    // Init may run again, and the button of the earlier run must then stop toggling this panel.
    if (_targeted) {
        _targeted->removeTargetWithActionForControlEvents(this, kTouchUpInside);
    }
    // Kept apart from _button, which setButton can replace without moving the action.
    _targeted = eng::RefPtr<QZButton>(button);
    if (button) {
        button->addTargetWithActionForControlEvents(
            this, [this](eng::Control* sender, int event) { toggle(sender, event); }, kTouchUpInside);
    }
    return true;
}

QZButton* QZContractFrame::getButton() const {
    return _button.get();
}

void QZContractFrame::setButton(QZButton* button) {
    _button = eng::RefPtr<QZButton>(button);
}

// The point is stored even without a frame, and init gives it to the frame it receives.
void QZContractFrame::setContractFramePosition(const eng::Point& position) {
    if (position == _framePosition) {
        return;
    }
    _framePosition = position;
    if (_frame) {
        _frame->setPosition(position);
    }
}

void QZContractFrame::setButtonPosition(const eng::Point& position) {
    if (position == _buttonPosition) {
        return;
    }
    _buttonPosition = position;
    if (_button) {
        _button->setPosition(position);
    }
}

void QZContractFrame::toggle(eng::Ref*, int) {
    if (!_frame) {
        return;
    }
    if (!_open) {
        // A frame that already has a parent stays where it is, and closing removes only a frame
        // that is this panel's child; _open flips in either case.
        if (!_frame->getParent()) {
            addChild(_frame.get());
        }
    } else if (_frame->getParent() == this) {
        removeChild(_frame.get(), true);
    }
    _open = !_open;
}
