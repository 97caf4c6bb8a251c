#pragma once

#include "framework/util/handle.h"
#include "framework/util/singleton.h"

#include <condition_variable>
#include <list>

namespace cde {

// What the caller of a synchronous call waits on, on another thread than the reactor's. Whether the
// reply has come is then read from the call's bind.
class CInvokeEvent : public virtual cdf::CRefShared {
public:
    static constexpr int kNoTimeLimit = -1;

    // Reserves the event for one call. False if it is not free.
    bool setMessageId(int messageId);
    // Ends the wait, also one that has not begun yet. Returns 0, or -1 for another call's id.
    int notify(int messageId);
    // Waits for the notify or the time-out, and frees the event. Returns 0, or -1 at once for another
    // call's id.
    int wait(int timeoutMs, int messageId);

private:
    std::mutex _mutex;
    std::condition_variable _condition;
    // 0 while the event is free.
    int _messageId = 0;
    bool _notified = false;
};

// The free events, first in first out.
class CInvokeEventManager {
public:
    static CInvokeEventManager* instance();
    static void closeSingleton();

    cdf::CHandle<CInvokeEvent> getInvokeEvent();
    // Does not free the event.
    void pushInvokeEvent(const cdf::CHandle<CInvokeEvent>& event);

private:
    static cdf::CSingleton<CInvokeEventManager> _instance;

    cdf::CLightLock _lock;
    std::list<cdf::CHandle<CInvokeEvent>> _events;
};

} // namespace cde
