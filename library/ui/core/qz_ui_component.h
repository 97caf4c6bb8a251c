#pragma once

#include "engine/controls/control.h"
#include "engine/core/ref_ptr.h"
#include "engine/script/script_handler.h"

#include <functional>
#include <string>

// What a component sends to its one touch-event callback for code.
enum TouchEventType {
    TOUCH_EVENT_DOWN = 0,
    TOUCH_EVENT_MOVED = 1,
    TOUCH_EVENT_UP = 2,
    TOUCH_EVENT_CANCELED = 3
};

// The base of every widget: a control with a name (the node's), an optional tap rectangle, the positions of
// its last touch, its own one-by-one touch listener, and two script handlers, the tap handler (called with
// {self, stageX, stageY}) and the touch-outside handler (called with nothing). It reports each phase
// of a touch it claims to its ancestors through `checkChildInfo`, so that a scrolling container above
// it can take the drag over. Main thread.
//
// Widgets override the four touch callbacks and, as a rule, call these from theirs.
class QZUIComponent : public eng::Control {
public:
    // The callback for code: the component and the TouchEventType.
    using TouchEventCallback = std::function<void(QZUIComponent* sender, int type)>;

    QZUIComponent();
    ~QZUIComponent() override;
    static QZUIComponent* create();
    // The layer's initialisation (window-sized content), then the normal state, one finger at a time,
    // enabled, neither selected nor highlighted, tap handling off, cascading colour and opacity, and
    // the anchor ignored for the position.
    bool init() override;

    virtual bool getTapEnabled() const { return _tapEnabled; }
    // Turns touch handling on or off through setTouchEnabled, and records what that left.
    virtual void setTapEnabled(bool enabled);
    // With touch on, the component has its own one-by-one listener under its scene-graph priority,
    // swallowing as set; it calls the virtual touch callbacks.
    void setTouchEnabled(bool enabled) override;
    virtual eng::Point getTouchStartPos() const { return _touchStartPos; }
    virtual eng::Point getTouchMovePos() const { return _touchMovePos; }
    virtual eng::Point getTouchEndPos() const { return _touchEndPos; }
    // Applied at once to a listener there is, and taken by one made later.
    virtual void setSwallow(bool swallow);
    bool getSwallow() const { return _swallow; }
    virtual void unregisterScriptTouchHandler() { unregisterScriptFunc(); }
    // Shields do nothing.
    virtual void setFullScreenShield(bool) {}
    bool getFullScreenShield() const { return false; }
    void setShieldEnabled(bool) {}
    bool getShieldEnabled() const { return false; }
    void setShieldPriority(int) {}
    // In world points; the zero rectangle means the inside test.
    virtual eng::Rect getTapRect() const { return _tapRect; }
    virtual void setTapRect(const eng::Rect& rect) { _tapRect = rect; }

    // A handler replaces the last one and turns touch on; one that is none changes nothing.
    void registerScriptFunc(eng::ScriptHandler handler);
    void unregisterScriptFunc() { _scriptHandler = eng::ScriptHandler(); }
    // As registerScriptFunc; the other values are not used.
    void registerScriptTouchHandler(eng::ScriptHandler handler, bool multiTouch = false, int priority = 0,
                                    bool swallow = false);
    int getScriptHandler() const { return _scriptHandler.getId(); }
    void registerTouchOutsideHandle(eng::ScriptHandler handler);
    void unregisterTouchOutsideHandle() { _touchOutsideHandler = eng::ScriptHandler(); }

    // Replaces any earlier callback. The target is not retained.
    void addTouchEventListener(eng::Ref* target, TouchEventCallback callback);
    // Each sends its TouchEventType to the callback, when there is one.
    void pushDownEvent() { sendTouchEvent(TOUCH_EVENT_DOWN); }
    void moveEvent() { sendTouchEvent(TOUCH_EVENT_MOVED); }
    void releaseUpEvent() { sendTouchEvent(TOUCH_EVENT_UP); }
    void cancelUpEvent() { sendTouchEvent(TOUCH_EVENT_CANCELED); }
    // Of the node's nearest ancestor that is a scroll view, the node itself first: 1 when its visible
    // rectangle holds the touch, 2 when it does not; 0 without one. The component plays no part.
    int checkTouchInScrollView(eng::Node* node, eng::Touch* touch) const;

    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::EventTouch* event) override;

protected:
    // The acceptance tests of onTouchBegan, which records and reports nothing: enabled, visible, running,
    // inside every clipping ancestor and in the tap rectangle (the bounds while it is zero). A touch that
    // fails only the last calls the touch-outside handler, which may destroy the component.
    bool acceptsTouch(eng::Touch* touch);
    // For widgets that handle the end of a touch themselves.
    void setTouchEndPos(const eng::Point& position) { _touchEndPos = position; }
    // For widgets that take the start of a touch over.
    void setTouchStartPos(const eng::Point& position) { _touchStartPos = position; }
    const eng::ScriptHandler& getTapHandler() const { return _scriptHandler; }
    // Whether the touch ended within 20 points times the content scale factor of where it began.
    bool endedNearItsStart() const;
    // The tap rule's end: near its start, inside the component, with a tap handler. Calls the handler
    // with {self, stageX, stageY}.
    void handleTap(eng::Touch* touch);
    // A button's step for a finger that moved, inside its area or not: drag inside, enter (highlighting),
    // exit (back to normal) or outside (keeping the touch in `outsideTouch`).
    void followDrag(eng::Touch* touch, bool inside, eng::RefPtr<eng::Touch>& outsideTouch);
    // A button's start of a press: records where it began, highlights and sends "touch down".
    void beginPress(eng::Touch* touch);
    // A button's end of a press that gets no more phases, as when it leaves the stage: the highlight goes
    // without events, and the state is back to normal unless it is kept.
    void dropPress(bool keepState);
    // A button's test before it follows a moved finger: a disabled or selected one loses its highlight
    // and does not follow.
    bool followsPress();
    // A button's end of a press: back to normal, then, for a touch that ended near its start, "touch up
    // inside" (true) or "touch up outside" (keeping the touch in `outsideTouch`). `inside` is asked only
    // then, after the state that may change the size.
    bool endPressInside(eng::Touch* touch, const std::function<bool()>& inside,
                        eng::RefPtr<eng::Touch>& outsideTouch);

    // In world points; widgets that take touches their own way record them.
    eng::Point _touchStartPos;
    eng::Point _touchMovePos;
    eng::Point _touchEndPos;

private:
    void sendTouchEvent(int type);

    bool _tapEnabled = false;
    eng::Rect _tapRect;
    eng::Ref* _eventTarget = nullptr;
    TouchEventCallback _eventCallback;
    eng::ScriptHandler _scriptHandler;
    eng::ScriptHandler _touchOutsideHandler;
    bool _swallow = true;
};
