#pragma once

#include "engine/controls/control.h"
#include "engine/core/color.h"
#include "engine/core/ref_ptr.h"

#include <map>

namespace eng {

class Label;
class NinePatch;

// A push button of the engine: a title label centred on a nine-patch background. Each state may have
// its own background and title colour, the normal state's standing in for the others. The look follows
// the flags: disabled, else highlighted, else selected, else normal. Its anchor is its centre, and its
// position that of its centre. Main thread.
//
// It takes touches one finger at a time and swallows those it claims: a touch that begins on it while
// it is enabled and shown highlights it and sends touch down; moves send the drag events; lifting the
// finger on it sends touch up inside, elsewhere touch up outside.
//
// Its size is the preferred size while background adjustment is off and that size is not zero, else
// the title with its margins, and at least the title.
class ENG_EXPORT ControlButton : public Control {
public:
    ControlButton();
    ~ControlButton() override;
    // Either may be null.
    static ControlButton* create(Label* title, NinePatch* background);
    bool initWithTitleAndBackground(Label* title, NinePatch* background);
    bool init() override { return initWithTitleAndBackground(nullptr, nullptr); }

    Label* getTitleLabel() const { return _title.get(); }
    // The new title becomes a child in place of the old.
    void setTitleLabel(Label* title);
    // The state's, else the normal state's, else null.
    NinePatch* getBackgroundForState(int state) const;
    // The new background becomes a hidden child in place of the state's old one.
    void setBackgroundForState(NinePatch* background, int state);
    // The state's, else the normal state's, else white.
    Color3B getTitleColorForState(int state) const;
    void setTitleColorForState(const Color3B& color, int state);

    // A size that is not zero turns adjustment off; the zero size turns it on.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return _preferredSize; }
    // With adjustment on, the backgrounds take the title's size plus the margins.
    void setAdjustBackground(bool adjust);
    bool getAdjustBackground() const { return _adjustBackground; }
    // In points, on each side of the title.
    void setMargins(float horizontal, float vertical);
    float getHorizontalMargin() const { return _horizontalMargin; }
    float getVerticalMargin() const { return _verticalMargin; }

    // The look of the state that the flags give, which also becomes the control's state.
    int getLookState() const;
    void needsLayout() override;

    bool onTouchBegan(Touch* touch, EventTouch* event) override;
    void onTouchMoved(Touch* touch, EventTouch* event) override;
    void onTouchEnded(Touch* touch, EventTouch* event) override;
    void onTouchCancelled(Touch* touch, EventTouch* event) override;
    // A press held when the button leaves the stage gets no further phases: its highlight goes there,
    // without events.
    void onExit() override;

private:
    bool isShown() const;

    RefPtr<Label> _title;
    std::map<int, RefPtr<NinePatch>> _backgrounds;
    std::map<int, Color3B> _titleColors;
    Size _preferredSize;
    bool _adjustBackground = true;
    float _horizontalMargin = 12;
    float _verticalMargin = 2;
    bool _initialised = false;
};

} // namespace eng
