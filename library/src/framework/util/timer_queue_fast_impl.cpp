#include "framework/util/timer_queue_fast_impl.h"

namespace cdf {

CDF_LOAD_FIRST CCountHandler CTimerQueueFastImpl::_count("FastEventHandler");
CDF_LOAD_FIRST CCountHandler CTimerQueueFastImpl::_countTimer("CountTimerEvent");

CTimerQueueFastImpl::CTimerQueueFastImpl() : CTimerQueueBase(4000, _count, &_countTimer) {}

void CTimerQueueFastImpl::place(const Node& node) {
    NodeList& bucket = _buckets[node->expiry];
    node->position = bucket.insert(bucket.end(), node);
}

const CDateTime* CTimerQueueFastImpl::earliestExpiry() {
    return _buckets.empty() ? nullptr : &_buckets.begin()->first;
}

CTimerQueueBase::NodeList CTimerQueueFastImpl::takeEarliest() {
    const auto bucket = _buckets.extract(_buckets.begin());
    _cancelled.erase(bucket.key());
    return std::move(bucket.mapped());
}

void CTimerQueueFastImpl::noteCancelled(const Node& node) {
    if (!node->taken) {
        SCancelledNodes& cancelled = _cancelled[node->expiry];
        cancelled.bucket = _buckets.find(node->expiry);
        cancelled.positions.push_back(node->position);
    }
}

void CTimerQueueFastImpl::purge() {
    for (const auto& entry : _cancelled) {
        const auto& [bucket, positions] = entry.second;
        for (const auto position : positions) {
            bucket->second.erase(position);
            --_cancelledCount;
        }
        if (bucket->second.empty()) {
            _buckets.erase(bucket);
        }
    }
    _cancelled.clear();
}

} // namespace cdf
