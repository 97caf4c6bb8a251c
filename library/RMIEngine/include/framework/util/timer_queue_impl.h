#pragma once

#include "framework/util/timer_queue_base.h"

namespace cdf {

// A timer queue on a sorted list, without a node pool. Timers with the same expiry run in arming order;
// expireTimers() returns the number of timers it took.
class CTimerQueueImpl : public CSingleStepTimerQueue {
public:
    CTimerQueueImpl();

    static CCountHandler _count;
    static CCountHandler _countTimer;

private:
    void place(const Node& node) override;
    const Node* head() override { return _timers.empty() ? nullptr : &_timers.front(); }
    void removeHead() override { _timers.pop_front(); }
    void purge() override;

    NodeList _timers;
};

} // namespace cdf
