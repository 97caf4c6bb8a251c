#include "framework/util/timer_priority_queue_impl.h"

#include <algorithm>

namespace cdf {

CDF_LOAD_FIRST CCountHandler CTimerPriorityQueueImpl::_count("FastEventHandler");

CTimerPriorityQueueImpl::CTimerPriorityQueueImpl() : CSingleStepTimerQueue(5000, _count, nullptr) {}

void CTimerPriorityQueueImpl::place(const Node& node) {
    _heap.push_back(node);
    std::push_heap(_heap.begin(), _heap.end(), isLater);
}

void CTimerPriorityQueueImpl::removeHead() {
    std::pop_heap(_heap.begin(), _heap.end(), isLater);
    _heap.pop_back();
}

void CTimerPriorityQueueImpl::purge() {
    constexpr int kAlwaysWorthRebuilding = 4000;
    // Rebuilding pays once 4000 nodes, or at least half of the heap (not rounded down), are cancelled.
    if (_cancelledCount < kAlwaysWorthRebuilding && std::size_t{2} * _cancelledCount < _heap.size()) {
        return;
    }
    _cancelledCount -=
        static_cast<int>(std::erase_if(_heap, [](const Node& node) { return node->cancelled; }));
    std::make_heap(_heap.begin(), _heap.end(), isLater);
}

} // namespace cdf
