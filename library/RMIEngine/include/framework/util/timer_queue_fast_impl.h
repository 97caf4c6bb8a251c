#pragma once

#include "framework/util/timer_queue_base.h"

#include <memory_resource>

namespace cdf {

// The queue that the reactors use. Timers with the same expiry share a bucket and run in arming order;
// expireTimers() returns the number of buckets it took.
class CTimerQueueFastImpl : public CTimerQueueBase {
public:
    CTimerQueueFastImpl();

    static CCountHandler _count;
    static CCountHandler _countTimer;

private:
    using Buckets = std::pmr::map<CDateTime, NodeList>;
    struct SCancelledNodes {
        Buckets::iterator bucket;
        std::vector<NodeList::iterator> positions;
    };

    void place(const Node& node) override;
    const CDateTime* earliestExpiry() override;
    NodeList takeEarliest() override;
    void noteCancelled(const Node& node) override;
    void purge() override;

    // Keeps the tree's nodes together in memory; with many timers, a search is mostly cache misses.
    std::pmr::unsynchronized_pool_resource _bucketMemory;
    Buckets _buckets{&_bucketMemory};
    // Where the cancelled nodes lie, so that a purge costs nothing for the timers still armed.
    std::map<CDateTime, SCancelledNodes> _cancelled;
};

} // namespace cdf
