#include "framework/util/timer_queue_base.h"

#include <algorithm>
#include <cstdint>

namespace cdf {
namespace {

constexpr int kPurgeThreshold = 1000;

std::uintptr_t addressOf(const void* pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer);
}

} // namespace

int CTimerQueueBase::CTimeNode::decRef() {
    if (!dropReference()) {
        return 0;
    }
    _queue.pushTimeNode(this);
    return 1;
}

CTimerQueueBase::CTimerQueueBase(std::size_t poolSlots, CCountHandler& armed, CCountHandler* fired)
    : _armed(armed), _fired(fired), _poolSlots(poolSlots) {}

CTimerQueueBase::~CTimerQueueBase() {
    for (std::size_t left = _index.size(); left > 0; --left) {
        _armed.count.decrement();
    }
}

CTimerQueueBase::Node CTimerQueueBase::makeTimeNode() {
    std::lock_guard guard(_poolLock);
    if (_pool.empty()) {
        return new CTimeNode(*this);
    }
    Node node = _pool.back().release();
    _pool.pop_back();
    return node;
}

void CTimerQueueBase::pushTimeNode(CTimeNode* node) {
    std::unique_ptr<CTimeNode> owned(node);
    owned->handler.reset();
    owned->cancelled = false;
    owned->taken = false;
    std::lock_guard guard(_poolLock);
    if (_pool.size() < _poolSlots) {
        _pool.push_back(std::move(owned));
    }
}

int CTimerQueueBase::schedule(const CHandle<IEventHandler>& handler, const void* arg, const CInterval& delay,
                              const CInterval& period) {
    return schedule(handler, arg, getTimeOfDay() + delay, period);
}

int CTimerQueueBase::schedule(const CHandle<IEventHandler>& handler, const void* arg, const CDateTime& at,
                              const CInterval& period) {
    if (period < CInterval::_zero) {
        return -1;
    }
    const Node node = makeTimeNode();
    node->expiry = at;
    node->period = period;
    node->argument = arg;
    node->handler = handler;

    std::lock_guard guard(_lock);
    node->indexEntry = _index.emplace(TimerKey(addressOf(handler.get()), addressOf(arg)), node);
    _armed.count.increment();
    place(node);
    return 1;
}

int CTimerQueueBase::cancel(const CHandle<IEventHandler>& handler, const void* arg) {
    const TimerKey key(addressOf(handler.get()), addressOf(arg));
    return cancelRange(key, key);
}

int CTimerQueueBase::cancelAll(const CHandle<IEventHandler>& handler) {
    const std::uintptr_t address = addressOf(handler.get());
    return cancelRange({address, 0}, {address, UINTPTR_MAX});
}

// The caller's handle keeps the handler alive, so no foreign destructor runs under the lock.
int CTimerQueueBase::cancelRange(const TimerKey& first, const TimerKey& last) {
    std::lock_guard guard(_lock);
    int count = 0;
    for (auto entry = _index.lower_bound(first); entry != _index.end() && entry->first <= last; ++count) {
        const Node& node = entry->second;
        node->cancelled = true;
        node->handler.reset();
        ++_cancelledCount;
        _armed.count.decrement();
        noteCancelled(node);
        entry = _index.erase(entry);
    }
    purgeIfNeeded();
    return count;
}

void CTimerQueueBase::purgeIfNeeded() {
    std::lock_guard guard(_lock);
    if (_cancelledCount >= kPurgeThreshold) {
        purge();
    }
}

int CTimerQueueBase::expireTimers() {
    const CDateTime now = getTimeOfDay();
    int steps = 0;
    for (NodeList due; takeDue(now, due); due.clear()) {
        ++steps;
        for (const Node& node : due) {
            fire(node, now);
        }
    }
    purgeIfNeeded();
    return steps;
}

bool CTimerQueueBase::takeDue(const CDateTime& now, NodeList& due) {
    std::lock_guard guard(_lock);
    const CDateTime* earliest = earliestExpiry();
    if (!earliest || *earliest >= now) {
        return false;
    }
    due = takeEarliest();
    _cancelledCount -= static_cast<int>(due.remove_if([](const Node& node) { return node->cancelled; }));
    for (const Node& node : due) {
        if (node->isPeriodic()) {
            const long long period = node->period.getTotalMills();
            node->expiry += ((now - node->expiry).getTotalMills() / period + 1) * period;
            place(node);
        } else {
            node->taken = true;
        }
    }
    return true;
}

void CTimerQueueBase::fire(const Node& node, const CDateTime& now) {
    CHandle<IEventHandler> handler;
    {
        std::lock_guard guard(_lock);
        if (node->cancelled) {
            // A periodic node is back in time order, and is counted off when it leaves that.
            _cancelledCount -= node->taken ? 1 : 0;
            return;
        }
        handler = node->handler;
        if (node->taken) {
            _index.erase(node->indexEntry);
            _armed.count.decrement();
        }
    }
    if (_fired) {
        _fired->count.increment();
    }
    ignoreExceptions([&] { handler->handleTimeout(now, node->argument); });
}

int CTimerQueueBase::calculateTimeout(int maxMs) {
    if (maxMs == 0) {
        return 0;
    }
    std::lock_guard guard(_lock);
    const CDateTime* earliest = earliestExpiry();
    if (!earliest) {
        return maxMs;
    }
    const long long wait = std::min<long long>((*earliest - getTimeOfDay()).getTotalMills(), maxMs);
    return static_cast<int>(std::max(wait, 0LL));
}

const CDateTime* CSingleStepTimerQueue::earliestExpiry() {
    removeHeadDeleteI();
    const Node* first = head();
    return first ? &(*first)->expiry : nullptr;
}

CTimerQueueBase::NodeList CSingleStepTimerQueue::takeEarliest() {
    NodeList first{*head()};
    removeHead();
    return first;
}

void CSingleStepTimerQueue::removeHeadDeleteI() {
    while (head() && (*head())->cancelled) {
        removeHead();
        --_cancelledCount;
    }
}

} // namespace cdf
