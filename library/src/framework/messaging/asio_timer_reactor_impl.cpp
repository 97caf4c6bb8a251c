/*
 * Drives the network, the timers, the message queue and HTTP from one thread, a tick at a time.
 * runEventLoop() repeats fireEvent() until endEventLoop() sets the stop flag.
 */
#include "framework/messaging/asio_timer_reactor_impl.h"

#include "framework/messaging/message_queue_base.h"
#include "framework/rmi/flush_sessions.h"
#include "framework/transport/io_service.h"
#include "framework/util/timer_queue_fast_impl.h"

namespace cdf {

// A timer queue is made only when none is passed in. The owned one must be initialised first,
// since _timerQueue reads it.
CAsioTimerReactorImpl::CAsioTimerReactorImpl(int, CTimerQueue* timerQueue, CMessageQueueBase* messageQueue)
    : _ownedTimerQueue(timerQueue ? nullptr : new CTimerQueueFastImpl),
      _timerQueue(timerQueue ? timerQueue : _ownedTimerQueue.get()), _messageQueue(messageQueue) {}

int CAsioTimerReactorImpl::fireEvent() {
    cde::flushAllSessions();
    // Before the timers, so that a reply beats a time-out that is due in the same tick.
    CCdfAsio::instance()->runEventLoop();
    _timerQueue->expireTimers();
    if (_messageQueue) {
        _messageQueue->distributeMessage();
    }
    CAsioHttpManager::instance()->runEventLoop();
    return 0;
}

int CAsioTimerReactorImpl::runEventLoop() {
    while (!_stop) {
        fireEvent();
    }
    return 0;
}

int CAsioTimerReactorImpl::endEventLoop() {
    // The flag is looked at between ticks, so a tick under way still runs to its end.
    _stop = true;
    return CCdfAsio::instance()->endEventLoop();
}

} // namespace cdf
