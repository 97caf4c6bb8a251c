#pragma once

#include "framework/util/timer_queue_base.h"

namespace cdf {

// A timer queue on a heap. Timers with the same expiry run in no defined order; expireTimers() returns
// the number of timers it took.
class CTimerPriorityQueueImpl : public CSingleStepTimerQueue {
public:
    CTimerPriorityQueueImpl();

    static CCountHandler _count;

private:
    static bool isLater(const Node& left, const Node& right) { return left->expiry > right->expiry; }

    void place(const Node& node) override;
    const Node* head() override { return _heap.empty() ? nullptr : &_heap.front(); }
    void removeHead() override;
    void purge() override;

    std::vector<Node> _heap;
};

} // namespace cdf
