#pragma once

#include "framework/util/allocator.h"
#include "framework/util/timer_queue.h"

#include <list>
#include <map>
#include <utility>
#include <vector>

namespace cdf {

// What the timer queues have in common: the nodes and their pool, the index by handler, lazy
// cancellation and the callback. A derived queue decides how nodes are kept in time order.
class CTimerQueueBase : public CTimerQueue {
public:
    ~CTimerQueueBase() override;

    int schedule(const CHandle<IEventHandler>& handler, const void* arg, const CInterval& delay,
                 const CInterval& period) override;
    int schedule(const CHandle<IEventHandler>& handler, const void* arg, const CDateTime& at,
                 const CInterval& period) override;
    int cancel(const CHandle<IEventHandler>& handler, const void* arg) override;
    int cancelAll(const CHandle<IEventHandler>& handler) override;
    int expireTimers() override;
    int calculateTimeout(int maxMs) override;
    CDateTime getTimeOfDay() override { return CDateTime::getThreadDt(); }

protected:
    class CTimeNode;
    using Node = CHandle<CTimeNode>;
    using NodeList = std::list<Node>;
    // The addresses of a handler and of an argument.
    using TimerKey = std::pair<std::uintptr_t, std::uintptr_t>;
    using Index = std::multimap<TimerKey, Node, std::less<>, CCdfAllocator<std::pair<const TimerKey, Node>>>;

    class CTimeNode : public CRefShared {
    public:
        explicit CTimeNode(CTimerQueueBase& queue) : _queue(queue) {}
        // The last release returns the node to its queue's pool.
        int decRef() override;
        bool isPeriodic() const { return period > CInterval::_zero; }

        CDateTime expiry{0, 0};
        CInterval period;
        const void* argument = nullptr;
        CHandle<IEventHandler> handler;
        bool cancelled = false;
        // Taken by a pass and not re-armed: no longer in time order, but its callback is still to come.
        bool taken = false;
        Index::iterator indexEntry;
        // For a queue that keeps its nodes in lists.
        NodeList::iterator position;

    private:
        CTimerQueueBase& _queue;
    };

    // `fired` may be null.
    CTimerQueueBase(std::size_t poolSlots, CCountHandler& armed, CCountHandler* fired);

    // All of these run under the queue lock.
    virtual void place(const Node& node) = 0;
    // Null if the queue is empty.
    virtual const CDateTime* earliestExpiry() = 0;
    // Takes out the node or nodes of the earliest expiry, in the order in which they are to run.
    virtual NodeList takeEarliest() = 0;
    virtual void noteCancelled(const Node& /*node*/) {}
    // Removes cancelled nodes, if that is worth it, and lowers _cancelledCount for each.
    virtual void purge() = 0;

    // Cancelled nodes that the queue still holds.
    int _cancelledCount = 0;

private:
    Node makeTimeNode();
    void pushTimeNode(CTimeNode* node);
    int cancelRange(const TimerKey& first, const TimerKey& last);
    bool takeDue(const CDateTime& now, NodeList& due);
    void fire(const Node& node, const CDateTime& now);
    void purgeIfNeeded();

    CCountHandler& _armed;
    CCountHandler* _fired;
    const std::size_t _poolSlots;
    // Taken after the queue lock, never before it.
    CLightLock _poolLock;
    std::vector<std::unique_ptr<CTimeNode>> _pool;
    CLightLock _lock;
    Index _index;
};

// A queue whose nodes come due one at a time, and whose cancelled nodes never come due.
class CSingleStepTimerQueue : public CTimerQueueBase {
protected:
    using CTimerQueueBase::CTimerQueueBase;

    // Null if the queue is empty.
    virtual const Node* head() = 0;
    virtual void removeHead() = 0;

private:
    const CDateTime* earliestExpiry() final;
    NodeList takeEarliest() final;
    void removeHeadDeleteI();
};

} // namespace cdf
