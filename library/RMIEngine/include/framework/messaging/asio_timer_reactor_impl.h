#pragma once

#include "framework/messaging/reactor.h"

namespace cdf {

// The reactor of the RMI layer. A tick flushes the client and the server sessions, polls the sockets,
// expires the timers, distributes the message queue and polls the HTTP client, in that order.
class CAsioTimerReactorImpl : public CTimerForwarder<CReactorImpl> {
public:
    // Owns neither queue. Without a timer queue it makes its own; the message queue may be null.
    CAsioTimerReactorImpl(int /*unused*/, CTimerQueue* timerQueue, CMessageQueueBase* messageQueue);

    int fireEvent() override;
    // Does not pause between ticks.
    int runEventLoop() override;
    int endEventLoop() override;
    CMessageQueueBase* getMessageQueue() override { return _messageQueue; }

private:
    ITimerScheduler& timers() override { return *_timerQueue; }

    const std::unique_ptr<CTimerQueue> _ownedTimerQueue;
    CTimerQueue* const _timerQueue;
    CMessageQueueBase* const _messageQueue;
    std::atomic<bool> _stop = false;
};

} // namespace cdf
