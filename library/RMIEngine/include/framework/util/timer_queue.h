#pragma once

#include "framework/util/date_time.h"
#include "framework/util/event_handler.h"

namespace cdf {

// Arming and cancelling timers. A timer has no id: its handler and its argument name it, and several
// may share both. An armed timer keeps its handler alive.
class ITimerScheduler {
public:
    virtual ~ITimerScheduler() = default;

    // A period of 0 makes a one-shot timer. Returns 1, or -1 for a negative period.
    virtual int schedule(const CHandle<IEventHandler>& handler, const void* arg, const CInterval& delay,
                         const CInterval& period) = 0;
    virtual int schedule(const CHandle<IEventHandler>& handler, const void* arg, const CDateTime& at,
                         const CInterval& period) = 0;

    // Both return the number of timers cancelled.
    virtual int cancel(const CHandle<IEventHandler>& handler, const void* arg) = 0;
    virtual int cancelAll(const CHandle<IEventHandler>& handler) = 0;
};

// Usable from any thread.
class CTimerQueue : public ITimerScheduler {
public:
    // Calls the timers whose expiry is strictly earlier than now, with no lock held, and drops what
    // they throw. A periodic timer is re-armed first, skipping the periods it missed.
    virtual int expireTimers() = 0;
    // Milliseconds until the next expiry, within 0 to maxMs.
    virtual int calculateTimeout(int maxMs) = 0;
    virtual CDateTime getTimeOfDay() = 0;
};

} // namespace cdf
