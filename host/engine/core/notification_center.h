#pragma once

#include "engine/core/listener_list.h"
#include "engine/script/script_handler.h"

#include <functional>

namespace eng {

struct NotificationObserver {
    std::string name;
    // The id of the only object whose posts it wants, or 0.
    std::uint64_t senderId = 0;
    // Not owned: a target removes its observers before it dies.
    Ref* target = nullptr;
    std::function<void(Ref* posted)> callback = {};
    ScriptHandler handler = {};
};

// Named notifications for native code and scripts. Native observers outlive a restart. Main thread.
class NotificationCenter : public Ref {
public:
    static NotificationCenter* getInstance();

    // Does nothing if the target observes that name already.
    void addObserver(Ref* target, std::function<void(Ref* posted)> callback, const std::string& name,
                     const Ref* sender = nullptr);
    void removeObserver(const Ref* target, const std::string& name);
    void removeAllObservers(const Ref* target);

    // These three compare the functions behind the handlers, since every id is new.
    void addScriptObserver(ScriptHandler handler, const std::string& name, const Ref* sender = nullptr);
    void removeScriptObserver(const ScriptHandler& handler, const std::string& name);
    bool scriptObserverExisted(const ScriptHandler& handler, const std::string& name) const;
    void removeAllScriptObservers();

    // Without an object it also reaches the observers of a particular sender.
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    ListenerList<NotificationObserver> _observers;
};

} // namespace eng
