#pragma once

#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/input/touch_dispatch.h"

#include <functional>

namespace eng {

inline constexpr const char* kEventComeToForeground = "event_come_to_foreground";

// The engine's named events and its touches. Unlike observers of the notification centre, listeners end
// at a restart. Main thread.
class ENG_EXPORT EventDispatcher : public Ref {
public:
    static EventDispatcher* getInstance();

    // Returns the id under which the listener is removed.
    int addCustomEventListener(std::string name, std::function<void()> callback);
    void removeEventListener(int id);
    // False once the listener is removed, also by removeAllEventListeners().
    bool hasEventListener(int id) const;
    // Those of touches too.
    void removeAllEventListeners();

    void dispatchCustomEvent(std::string_view name);

    // Touch listeners, in the order that TouchDispatch describes. The dispatcher holds a reference to
    // each. Both throw for a listener that is null or added already, and the first for a null node.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // Ignores one that is not added.
    void removeEventListener(EventListener* listener);
    // The node's own, and on request those of the nodes below it.
    void removeEventListenersForTarget(const Node* node, bool withDescendants = false);
    long getTouchListenerCount() const { return _touches.count(); }
    void dispatchTouchEvent(EventTouch::EventCode code, const std::vector<RefPtr<Touch>>& touches);

    // While it is disabled, events and touches are dropped.
    void setEnabled(bool enabled) { _enabled = enabled; }

private:
    struct Listener {
        int id;
        std::string name;
        std::function<void()> callback;
    };

    ListenerList<Listener> _listeners;
    TouchDispatch _touches;
    int _lastId = 0;
    bool _enabled = true;
};

} // namespace eng
