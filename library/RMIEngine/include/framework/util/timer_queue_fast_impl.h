#pragma once

#include "framework/util/timer_queue_base.h"

namespace cdf {

// The queue that the reactors use. Timers with the same expiry share a bucket and run in arming order;
// expireTimers() returns the number of buckets it took.
class CTimerQueueFastImpl : public CTimerQueueBase {
public:
    CTimerQueueFastImpl();

    static CCountHandler _count;
    static CCountHandler _countTimer;

private:
    using Buckets = std::map<CDateTime, NodeList>;
    struct SCancelledNodes {
        Buckets::iterator bucket;
        std::vector<NodeList::iterator> positions;
    };

    void place(const Node& node) override;
    const CDateTime* earliestExpiry() override;
    NodeList takeEarliest() override;
    void noteCancelled(const Node& node) override;
    void purge() override;

    Buckets _buckets;
    // Where the cancelled nodes lie, so that a purge costs nothing for the timers still armed.
    std::map<CDateTime, SCancelledNodes> _cancelled;
};

} // namespace cdf
