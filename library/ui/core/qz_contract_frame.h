#pragma once

#include "ui/core/qz_ui_component.h"

class QZButton;

// A collapsible panel: a skinned button that shows its frame node at a tap, and hides it at the next.
// The frame is a child only while shown; the panel keeps it meanwhile. Closed at first. Main thread.
class QZContractFrame : public QZUIComponent {
public:
    QZContractFrame();
    ~QZContractFrame() override;
    // Null when init fails.
    static QZContractFrame* create(QZButton* button, eng::Node* frame);
    static QZContractFrame* create() { return create(nullptr, nullptr); }
    // The component's initialisation with touch off, for the button takes the touches; the button at its
    // position, a child at z-order 1, whose touch up inside toggles the frame; the frame at its position.
    // Without a button or a frame, the panel has none of it.
    virtual bool init(QZButton* button, eng::Node* frame);
    bool init() override { return init(nullptr, nullptr); }

    virtual eng::Node* getContractFrame() const { return _frame.get(); }
    virtual void setContractFrame(eng::Node* frame) { _frame = eng::RefPtr<eng::Node>(frame); }
    virtual QZButton* getButton() const;
    virtual void setButton(QZButton* button);
    // An equal point changes nothing; another one moves the frame or the button there.
    virtual eng::Point getContractFramePosition() const { return _framePosition; }
    virtual void setContractFramePosition(const eng::Point& position);
    virtual eng::Point getButtonPosition() const { return _buttonPosition; }
    virtual void setButtonPosition(const eng::Point& position);

    bool isOpen() const { return _open; }
    // The button's touch up inside: shows the frame, or hides it.
    void toggle(eng::Ref* sender, int event);

private:
    eng::RefPtr<eng::Node> _frame;
    eng::RefPtr<QZButton> _button;
    eng::Point _framePosition;
    eng::Point _buttonPosition;
    bool _open = false;
    // The button whose touch up inside toggles this panel.
    eng::RefPtr<QZButton> _targeted;
};
