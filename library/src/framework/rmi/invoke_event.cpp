#include "framework/rmi/invoke_event.h"

namespace cde {

using namespace cdf;

bool CInvokeEvent::setMessageId(int messageId) {
    std::lock_guard guard(_mutex);
    if (_messageId != 0) {
        return false;
    }
    _messageId = messageId;
    _notified = false;
    return true;
}

int CInvokeEvent::notify(int messageId) {
    std::lock_guard guard(_mutex);
    if (messageId != _messageId) {
        return -1;
    }
    _notified = true;
    _condition.notify_all();
    return 0;
}

int CInvokeEvent::wait(int timeoutMs, int messageId) {
    std::unique_lock guard(_mutex);
    const auto isOver = [&] { return _notified || _messageId != messageId; };
    if (timeoutMs == kNoTimeLimit) {
        _condition.wait(guard, isOver);
    } else {
        // On the steady clock: the cached now stands still while nothing ticks.
        _condition.wait_for(guard, std::chrono::milliseconds(timeoutMs), isOver);
    }
    if (_messageId != messageId) {
        return -1;
    }
    _messageId = 0;
    return 0;
}

constinit CSingleton<CInvokeEventManager> CInvokeEventManager::_instance;

CInvokeEventManager* CInvokeEventManager::instance() {
    return _instance.get();
}

void CInvokeEventManager::closeSingleton() {
    _instance.close();
}

CHandle<CInvokeEvent> CInvokeEventManager::getInvokeEvent() {
    std::lock_guard guard(_lock);
    if (_events.empty()) {
        return makeHandle<CInvokeEvent>();
    }
    CHandle<CInvokeEvent> event = std::move(_events.front());
    _events.pop_front();
    return event;
}

void CInvokeEventManager::pushInvokeEvent(const CHandle<CInvokeEvent>& event) {
    std::lock_guard guard(_lock);
    _events.push_back(event);
}

} // namespace cde
