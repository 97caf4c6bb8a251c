#pragma once

#include "engine/core/export.h"
#include "engine/input/touch_listener.h"
#include "engine/scene/node.h"
#include "engine/script/script_handler.h"

#include <vector>

namespace eng {

// A node that takes touches. Its content is the window's size, and its position is that of its lower
// left corner. Main thread.
//
// With touch on, the layer has one listener of its own: one finger at a time or all at once, under its
// fixed priority when that is not 0 and else under its scene-graph priority, swallowing as set. The
// listener calls the virtual touch callbacks, so subclasses take the touches by overriding them. By
// default they hand each phase to the script's touch handler, when one is registered.
class ENG_EXPORT Layer : public Node {
public:
    enum class TouchMode { AllAtOnce = 0, OneByOne = 1 };

    Layer();
    ~Layer() override;
    static Layer* create();
    // Sizes the layer to the window, with its anchor in the middle and ignored for its position.
    virtual bool init();

    virtual void setTouchEnabled(bool enabled);
    virtual bool isTouchEnabled() const { return _touchEnabled; }
    // A change while touch is on installs the listener again.
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return _touchMode; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return _swallowsTouches; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return _touchPriority; }

    // The script's touch handler, with the mode, priority and swallowing that it asks for. It does not
    // turn touch on.
    void registerScriptTouchHandler(ScriptHandler handler, bool multiTouch = false, int priority = 0,
                                    bool swallows = false);
    void unregisterScriptTouchHandler();
    bool hasScriptTouchHandler() const { return static_cast<bool>(_scriptTouchHandler); }
    // Calls the script's touch handler with the code and the touch's world location: (code, x, y). The
    // answer is the handler's result as a claim; false without a handler.
    bool sendScriptTouchEvent(EventTouch::EventCode code, const Touch& touch);
    // The same for several fingers: (code, {x1, y1, id1, x2, y2, id2, ...}).
    void sendScriptTouchesEvent(EventTouch::EventCode code, const std::vector<Touch*>& touches);

    virtual bool onTouchBegan(Touch* touch, EventTouch* event);
    virtual void onTouchMoved(Touch* touch, EventTouch* event);
    virtual void onTouchEnded(Touch* touch, EventTouch* event);
    virtual void onTouchCancelled(Touch* touch, EventTouch* event);
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, EventTouch* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, EventTouch* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, EventTouch* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, EventTouch* event);

protected:
    // For subclasses that install a listener of their own: the flag and the slot that the layer's
    // listener uses. Setting the slot retains the new listener and takes the old one out of the
    // dispatcher; adding the new one to the dispatcher is the caller's.
    void setTouchEnabledFlag(bool enabled) { _touchEnabled = enabled; }
    EventListener* getTouchListener() const { return _touchListener.get(); }
    void setTouchListener(EventListener* listener);
    // A listener of that mode, added to the dispatcher under the fixed priority when it is not 0 and
    // else under the layer's scene-graph priority. Its callbacks are the virtual touch callbacks, or
    // with `toScript` the layer's own steps, which hand each phase to the script's touch handler.
    RefPtr<EventListener> addTouchListener(TouchMode mode, bool swallows, int priority, bool toScript);
    // Turns touch on or off the way widgets take touches, whatever the layer's own mode and priority: a
    // one-by-one listener of its own under its scene-graph priority, swallowing as given, made when touch
    // comes on and dropped when it goes off. Nothing happens when touch is as asked already.
    void setOneByOneTouchEnabled(bool enabled, bool swallows);

private:
    void installTouchListener();

    bool _touchEnabled = false;
    TouchMode _touchMode = TouchMode::AllAtOnce;
    bool _swallowsTouches = true;
    int _touchPriority = 0;
    RefPtr<EventListener> _touchListener;
    ScriptHandler _scriptTouchHandler;
};

} // namespace eng
