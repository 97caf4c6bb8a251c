#include "framework/util/timer_queue_impl.h"

#include <algorithm>

namespace cdf {

CDF_LOAD_FIRST CCountHandler CTimerQueueImpl::_count("EventHandler");
CDF_LOAD_FIRST CCountHandler CTimerQueueImpl::_countTimer("CountTimerEvent");

CTimerQueueImpl::CTimerQueueImpl() : CSingleStepTimerQueue(0, _count, &_countTimer) {}

void CTimerQueueImpl::place(const Node& node) {
    const auto isLater = [&](const Node& other) { return other->expiry > node->expiry; };
    // Both walks find the same place. Periodic timers tend to be short and time-outs long.
    _timers.insert(node->isPeriodic() ? std::find_if(_timers.begin(), _timers.end(), isLater)
                                      : std::find_if_not(_timers.rbegin(), _timers.rend(), isLater).base(),
                   node);
}

void CTimerQueueImpl::purge() {
    _cancelledCount -= static_cast<int>(_timers.remove_if([](const Node& node) { return node->cancelled; }));
}

} // namespace cdf
