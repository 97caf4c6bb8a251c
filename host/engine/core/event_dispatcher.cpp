/*
 * Passes named events to callbacks and touches to the touch listeners. The two kinds are kept
 * apart: callbacks sit in a ListenerList and are known by id, while touch listeners are handed to
 * TouchDispatch and known by pointer. One flag silences both, but does not stop listeners from
 * being added or removed.
 */
#include "engine/core/event_dispatcher.h"

#include <stdexcept>

namespace eng {

EventDispatcher* EventDispatcher::getInstance() {
    static Singleton<EventDispatcher> instance;
    return instance.get();
}

int EventDispatcher::addCustomEventListener(std::string name, std::function<void()> callback) {
    // Ids count up from 1 and do not start again after removeAllEventListeners(), so an old id
    // cannot remove a newer listener.
    _listeners.add({++_lastId, std::move(name), std::move(callback)});
    return _lastId;
}

void EventDispatcher::removeEventListener(int id) {
    _listeners.removeIf([id](const Listener& listener) { return listener.id == id; });
}

bool EventDispatcher::hasEventListener(int id) const {
    return _listeners.any([id](const Listener& listener) { return listener.id == id; });
}

void EventDispatcher::removeAllEventListeners() {
    _listeners.removeIf([](const Listener&) { return true; });
    _touches.removeAll();
}

void EventDispatcher::dispatchCustomEvent(std::string_view name) {
    _listeners.forEach([&](const Listener& listener) {
        // Tested for each listener, so a callback that disables the dispatcher also stops the rest
        // of this event.
        if (_enabled && listener.name == name) {
            listener.callback();
        }
    });
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        throw std::invalid_argument("a listener of the scene graph needs a node");
    }
    _touches.add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    _touches.add(listener, nullptr, priority);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    _touches.remove(listener);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool withDescendants) {
    _touches.removeForNode(node, withDescendants);
}

void EventDispatcher::dispatchTouchEvent(EventTouch::EventCode code,
                                         const std::vector<RefPtr<Touch>>& touches) {
    if (_enabled) {
        _touches.dispatch(code, touches);
    }
}

} // namespace eng
