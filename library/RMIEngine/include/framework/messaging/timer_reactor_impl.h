#pragma once

#include "framework/messaging/reactor.h"
#include "framework/util/cdf_event.h"
#include "framework/util/timer_queue_fast_impl.h"

namespace cdf {

// A reactor that has only timers. Its loop sleeps until the next one is due, for a second at most.
class CTimerReactorImpl : public CTimerForwarder<CReactorImpl> {
public:
    int fireEvent() override;
    int runEventLoop() override;
    int endEventLoop() override;
    CMessageQueueBase* getMessageQueue() override { return nullptr; }

private:
    ITimerScheduler& timers() override { return _timerQueue; }
    int afterSchedule(int result) override;

    CCdfEvent _event;
    CTimerQueueFastImpl _timerQueue;
    std::atomic<bool> _stop = false;
};

} // namespace cdf
