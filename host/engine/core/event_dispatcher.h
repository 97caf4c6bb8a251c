#pragma once

#include "engine/core/listener_list.h"
#include "engine/core/ref.h"

#include <functional>

namespace eng {

inline constexpr const char* kEventComeToForeground = "event_come_to_foreground";

// The engine's named events. Unlike observers of the notification centre, listeners end at a restart.
// Main thread.
class EventDispatcher : public Ref {
public:
    static EventDispatcher* getInstance();

    // Returns the id under which the listener is removed.
    int addCustomEventListener(std::string name, std::function<void()> callback);
    void removeEventListener(int id);
    void removeAllEventListeners();

    void dispatchCustomEvent(std::string_view name);
    // While it is disabled, events are dropped.
    void setEnabled(bool enabled) { _enabled = enabled; }

private:
    struct Listener {
        int id;
        std::string name;
        std::function<void()> callback;
    };

    ListenerList<Listener> _listeners;
    int _lastId = 0;
    bool _enabled = true;
};

} // namespace eng
