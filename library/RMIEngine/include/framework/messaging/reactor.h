#pragma once

#include "framework/util/singleton.h"
#include "framework/util/timer_queue.h"

namespace cdf {

class CMessageQueueBase;

class CReactorImpl : public ITimerScheduler {
public:
    // One tick, at the cached now. It never blocks. Returns 0.
    virtual int fireEvent() = 0;
    // Ticks until endEventLoop(), which any thread may call. It does not refresh the cached now.
    virtual int runEventLoop() = 0;
    virtual int endEventLoop() = 0;
    // May be null.
    virtual CMessageQueueBase* getMessageQueue() = 0;
};

// Implements the timer operations of Base by handing them on.
template <class Base>
class CTimerForwarder : public Base {
public:
    int schedule(const CHandle<IEventHandler>& handler, const void* arg, const CInterval& delay,
                 const CInterval& period) override {
        return afterSchedule(timers().schedule(handler, arg, delay, period));
    }
    int schedule(const CHandle<IEventHandler>& handler, const void* arg, const CDateTime& at,
                 const CInterval& period) override {
        return afterSchedule(timers().schedule(handler, arg, at, period));
    }
    int cancel(const CHandle<IEventHandler>& handler, const void* arg) override {
        return timers().cancel(handler, arg);
    }
    int cancelAll(const CHandle<IEventHandler>& handler) override { return timers().cancelAll(handler); }

private:
    virtual ITimerScheduler& timers() = 0;
    virtual int afterSchedule(int result) { return result; }
};

// The one pump of the framework: a facade over the operations of CReactorImpl.
class CReactor : public CTimerForwarder<ITimerScheduler> {
public:
    // Takes ownership. Null stands for a reactor that has only timers.
    explicit CReactor(CReactorImpl* impl);

    static CReactor* instance();
    // Takes ownership, and deletes the previous reactor with its timers. Not from inside a tick.
    static CReactor* instance(CReactor* reactor);
    static void closeSingleton();

    virtual int fireEvent() { return _impl->fireEvent(); }
    virtual int runEventLoop() { return _impl->runEventLoop(); }
    virtual int endEventLoop() { return _impl->endEventLoop(); }
    virtual CMessageQueueBase* getMessageQueue() { return _impl->getMessageQueue(); }

private:
    ITimerScheduler& timers() override { return *_impl; }

    static CSingleton<CReactor> _instance;

    const std::unique_ptr<CReactorImpl> _impl;
};

} // namespace cdf
