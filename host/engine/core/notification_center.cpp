/*
 * Delivers named notifications to observers, native and script, that share one list and are called
 * in the order of their adding. Native ones are matched by target and name, script ones by
 * function and name. Since the list allows changes during a walk, observers may add or remove
 * others, or themselves, while a notification is being posted.
 */
#include "engine/core/notification_center.h"

#include "engine/script/lua_engine.h"

namespace eng {
namespace {

// An id can be kept after its object has died, where a pointer would dangle. 0 means no particular
// sender.
std::uint64_t idOf(const Ref* object) {
    return object ? object->getObjectId() : 0;
}

auto observes(const Ref* target, const std::string& name) {
    // The name is held by reference, so the predicate must not outlive the call it is made for.
    return [target, &name](const NotificationObserver& observer) {
        return observer.target == target && observer.name == name;
    };
}

auto observes(const ScriptHandler& handler, const std::string& name) {
    return [&](const NotificationObserver& observer) {
        return observer.name == name && observer.handler.hasSameFunction(handler);
    };
}

} // namespace

NotificationCenter* NotificationCenter::getInstance() {
    static Singleton<NotificationCenter> instance;
    return instance.get();
}

void NotificationCenter::addObserver(Ref* target, std::function<void(Ref*)> callback, const std::string& name,
                                     const Ref* sender) {
    // The sender is not compared: a second observer with the same target and name is ignored even
    // if it wants another sender.
    if (!_observers.any(observes(target, name))) {
        _observers.add({name, idOf(sender), target, std::move(callback)});
    }
}

void NotificationCenter::removeObserver(const Ref* target, const std::string& name) {
    _observers.removeIf(observes(target, name));
}

void NotificationCenter::removeAllObservers(const Ref* target) {
    _observers.removeIf([target](const NotificationObserver& observer) { return observer.target == target; });
}

void NotificationCenter::addScriptObserver(ScriptHandler handler, const std::string& name,
                                           const Ref* sender) {
    if (!scriptObserverExisted(handler, name)) {
        _observers.add({.name = name, .senderId = idOf(sender), .handler = std::move(handler)});
    }
}

void NotificationCenter::removeScriptObserver(const ScriptHandler& handler, const std::string& name) {
    _observers.removeIf(observes(handler, name));
}

bool NotificationCenter::scriptObserverExisted(const ScriptHandler& handler, const std::string& name) const {
    return _observers.any(observes(handler, name));
}

void NotificationCenter::removeAllScriptObservers() {
    // Script observers are told by their lack of a native callback.
    _observers.removeIf([](const NotificationObserver& observer) { return !observer.callback; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Keeps the object alive until the last observer has run, even if one of them releases it.
    const RefPtr<Ref> posted = object;
    _observers.forEach([&](const NotificationObserver& observer) {
        // An observer that wants sender 7 is skipped when object 9 posts, but runs when 7 posts or
        // when no object is given.
        if (observer.name != name ||
            (posted && observer.senderId != 0 && observer.senderId != idOf(object))) {
            return;
        }
        if (observer.callback) {
            observer.callback(object);
        }
        if (LuaEngine* engine = LuaEngine::existing()) {
            engine->executeNotificationEvent(observer);
        }
    });
}

} // namespace eng
