#include "engine/core/event_dispatcher.h"

namespace eng {

EventDispatcher* EventDispatcher::getInstance() {
    static Singleton<EventDispatcher> instance;
    return instance.get();
}

int EventDispatcher::addCustomEventListener(std::string name, std::function<void()> callback) {
    _listeners.add({++_lastId, std::move(name), std::move(callback)});
    return _lastId;
}

void EventDispatcher::removeEventListener(int id) {
    _listeners.removeIf([id](const Listener& listener) { return listener.id == id; });
}

void EventDispatcher::removeAllEventListeners() {
    _listeners.removeIf([](const Listener&) { return true; });
}

void EventDispatcher::dispatchCustomEvent(std::string_view name) {
    _listeners.forEach([&](const Listener& listener) {
        if (_enabled && listener.name == name) {
            listener.callback();
        }
    });
}

} // namespace eng
