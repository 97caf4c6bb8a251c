#pragma once

#include "framework/util/date_time.h"

#include <list>

namespace cdf {

// A sliding window of event times that locks itself for a while when too many fall into it.
class CCheckTimeList {
public:
    // Drops the times that are more than `window` old.
    void clear(const CDateTime& now, const CInterval& window);
    // True if the lock has ended, or if there is none and no time is left in the window.
    bool canRemove(const CDateTime& now, const CInterval& window);
    // False for the event that exceeds `maxCount`, which starts the lock, and for all during the lock.
    bool checkAddTime(const CDateTime& now, const CInterval& window, const CInterval& lockTime, int maxCount);

private:
    // Ascending.
    std::list<CDateTime> _times;
    bool _locked = false;
    CDateTime _lockedUntil;
};

} // namespace cdf
