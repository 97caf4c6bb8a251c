/*
 * Connects a node to the event dispatcher and passes touches to virtual callbacks, which by
 * default send them to a script handler. Mode, swallowing and priority are stored settings; a
 * change made while touches are enabled builds a new listener in place of the old.
 * setTouchListener() does that swap and takes the old one out of the dispatcher. The script
 * handler is separate from the listener, so registering one does not by itself enable touches.
 */
#include "engine/controls/layer.h"

#include "engine/core/array.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"

namespace eng {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5F, 0.5F});
}

// A listener under a fixed priority is not the node's, so the node's own removal leaves it.
Layer::~Layer() {
    setTouchListener(nullptr);
}

Layer* Layer::create() {
    auto layer = makeRef<Layer>();
    return layer->init() ? autoreleased(layer) : nullptr;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) {
        return;
    }
    _touchEnabled = enabled;
    if (enabled) {
        installTouchListener();
    } else {
        setTouchListener(nullptr);
    }
}

// Uses its own arguments and priority 0 without storing them, so a later change through
// setTouchMode(), setSwallowsTouches() or setTouchPriority() while enabled replaces this listener
// with one built from the stored settings.
void Layer::setOneByOneTouchEnabled(bool enabled, bool swallows) {
    if (enabled == _touchEnabled) {
        return;
    }
    _touchEnabled = enabled;
    if (!enabled) {
        setTouchListener(nullptr);
    } else if (!_touchListener) {
        // The returned reference lasts to the end of this statement, by when setTouchListener()
        // holds its own.
        setTouchListener(addTouchListener(TouchMode::OneByOne, swallows, 0, false).get());
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode != _touchMode) {
        // With touches off the value is only kept, for setTouchEnabled(true) to use.
        _touchMode = mode;
        if (_touchEnabled) {
            installTouchListener();
        }
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows != _swallowsTouches) {
        _swallowsTouches = swallows;
        if (_touchEnabled) {
            installTouchListener();
        }
    }
}

void Layer::setTouchPriority(int priority) {
    if (priority != _touchPriority) {
        _touchPriority = priority;
        if (_touchEnabled) {
            installTouchListener();
        }
    }
}

void Layer::setTouchListener(EventListener* listener) {
    // Without this, setting the current listener again would take it out of the dispatcher.
    if (listener == _touchListener.get()) {
        return;
    }
    // The old one may be in the middle of a dispatch: it stays alive until that is over.
    const RefPtr<EventListener> old = std::exchange(_touchListener, RefPtr<EventListener>(listener));
    if (old) {
        EventDispatcher::getInstance()->removeEventListener(old.get());
    }
}

void Layer::installTouchListener() {
    // The new listener joins the dispatcher before setTouchListener() removes the old; the local
    // reference holds it in between.
    const RefPtr<EventListener> listener =
        addTouchListener(_touchMode, _swallowsTouches, _touchPriority, false);
    setTouchListener(listener.get());
}

// Builds and registers a listener; storing it is the caller's step. With toScript false the
// callbacks are virtual calls, so a subclass such as ControlButton gets the touch; with true they
// go to the script handler past any override.
RefPtr<EventListener> Layer::addTouchListener(TouchMode mode, bool swallows, int priority, bool toScript) {
    RefPtr<EventListener> listener;
    // A qualified call is the layer's own step, whatever a subclass makes of the callback.
    if (mode == TouchMode::OneByOne) {
        auto one = makeRef<EventListenerTouchOneByOne>();
        one->setSwallowTouches(swallows);
        // The lambdas hold the layer by plain pointer, so the listener has to leave the dispatcher
        // before the layer is destroyed.
        one->onTouchBegan = [this, toScript](Touch* touch, EventTouch* event) {
            return toScript ? Layer::onTouchBegan(touch, event) : onTouchBegan(touch, event);
        };
        one->onTouchMoved = [this, toScript](Touch* touch, EventTouch* event) {
            toScript ? Layer::onTouchMoved(touch, event) : onTouchMoved(touch, event);
        };
        one->onTouchEnded = [this, toScript](Touch* touch, EventTouch* event) {
            toScript ? Layer::onTouchEnded(touch, event) : onTouchEnded(touch, event);
        };
        one->onTouchCancelled = [this, toScript](Touch* touch, EventTouch* event) {
            toScript ? Layer::onTouchCancelled(touch, event) : onTouchCancelled(touch, event);
        };
        listener = one;
    } else {
        auto all = makeRef<EventListenerTouchAllAtOnce>();
        using Touches = const std::vector<Touch*>&;
        all->onTouchesBegan = [this, toScript](Touches touches, EventTouch* event) {
            toScript ? Layer::onTouchesBegan(touches, event) : onTouchesBegan(touches, event);
        };
        all->onTouchesMoved = [this, toScript](Touches touches, EventTouch* event) {
            toScript ? Layer::onTouchesMoved(touches, event) : onTouchesMoved(touches, event);
        };
        all->onTouchesEnded = [this, toScript](Touches touches, EventTouch* event) {
            toScript ? Layer::onTouchesEnded(touches, event) : onTouchesEnded(touches, event);
        };
        all->onTouchesCancelled = [this, toScript](Touches touches, EventTouch* event) {
            toScript ? Layer::onTouchesCancelled(touches, event) : onTouchesCancelled(touches, event);
        };
        listener = all;
    }
    EventDispatcher* dispatcher = EventDispatcher::getInstance();
    // Zero means the order follows the scene graph, with this node as the listener's node; any
    // other value, -1 say, is passed on as a fixed priority.
    if (priority != 0) {
        dispatcher->addEventListenerWithFixedPriority(listener.get(), priority);
    } else {
        dispatcher->addEventListenerWithSceneGraphPriority(listener.get(), this);
    }
    return listener;
}

void Layer::registerScriptTouchHandler(ScriptHandler handler, bool multiTouch, int priority, bool swallows) {
    // While touches are enabled, each setter below that finds a change rebuilds the listener;
    // while they are off, nothing is installed.
    _scriptTouchHandler = std::move(handler);
    setTouchMode(multiTouch ? TouchMode::AllAtOnce : TouchMode::OneByOne);
    setTouchPriority(priority);
    setSwallowsTouches(swallows);
}

void Layer::unregisterScriptTouchHandler() {
    // The listener stays; with an empty handler the default onTouchBegan() claims nothing.
    _scriptTouchHandler = ScriptHandler();
}

bool Layer::sendScriptTouchEvent(EventTouch::EventCode code, const Touch& touch) {
    if (!_scriptTouchHandler) {
        return false;
    }
    // The script may remove the layer, or register another handler.
    const RefPtr<Layer> self(this);
    const Point location = touch.getLocation();
    // Any nonzero answer counts as true: 1 and -1 both claim a touch at its start.
    return _scriptTouchHandler.call({static_cast<int>(code), static_cast<double>(location.x),
                                     static_cast<double>(location.y)}) != 0;
}

void Layer::sendScriptTouchesEvent(EventTouch::EventCode code, const std::vector<Touch*>& touches) {
    if (!_scriptTouchHandler) {
        return;
    }
    const RefPtr<Layer> self(this);
    // One call carries the whole list; the local reference keeps it alive until the script
    // returns.
    const RefPtr<Array> list = makeRef<Array>();
    for (Touch* touch : touches) {
        list->addObject(touch);
    }
    _scriptTouchHandler.call({static_cast<int>(code), static_cast<Ref*>(list.get())});
}

bool Layer::onTouchBegan(Touch* touch, EventTouch*) {
    // A null touch is refused before it is dereferenced.
    return touch && sendScriptTouchEvent(EventTouch::EventCode::Began, *touch);
}

void Layer::onTouchMoved(Touch* touch, EventTouch*) {
    if (touch) {
        // The script's answer matters only at the start of a touch, so it is dropped here.
        sendScriptTouchEvent(EventTouch::EventCode::Moved, *touch);
    }
}

void Layer::onTouchEnded(Touch* touch, EventTouch*) {
    if (touch) {
        sendScriptTouchEvent(EventTouch::EventCode::Ended, *touch);
    }
}

void Layer::onTouchCancelled(Touch* touch, EventTouch*) {
    if (touch) {
        sendScriptTouchEvent(EventTouch::EventCode::Cancelled, *touch);
    }
}

void Layer::onTouchesBegan(const std::vector<Touch*>& touches, EventTouch*) {
    sendScriptTouchesEvent(EventTouch::EventCode::Began, touches);
}

void Layer::onTouchesMoved(const std::vector<Touch*>& touches, EventTouch*) {
    sendScriptTouchesEvent(EventTouch::EventCode::Moved, touches);
}

void Layer::onTouchesEnded(const std::vector<Touch*>& touches, EventTouch*) {
    sendScriptTouchesEvent(EventTouch::EventCode::Ended, touches);
}

void Layer::onTouchesCancelled(const std::vector<Touch*>& touches, EventTouch*) {
    // Cancelled touches take the same path as lifted ones; the script tells them apart by the
    // code.
    sendScriptTouchesEvent(EventTouch::EventCode::Cancelled, touches);
}

} // namespace eng
