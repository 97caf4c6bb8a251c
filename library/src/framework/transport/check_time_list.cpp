#include "framework/transport/check_time_list.h"

#include <algorithm>

namespace cdf {

void CCheckTimeList::clear(const CDateTime& now, const CInterval& window) {
    const CDateTime oldest = now - window;
    while (!_times.empty() && _times.front() < oldest) {
        _times.pop_front();
    }
}

bool CCheckTimeList::canRemove(const CDateTime& now, const CInterval& window) {
    if (_locked) {
        return _lockedUntil <= now;
    }
    clear(now, window);
    return _times.empty();
}

bool CCheckTimeList::checkAddTime(const CDateTime& now, const CInterval& window, const CInterval& lockTime,
                                  int maxCount) {
    if (_locked && _lockedUntil > now) {
        return false;
    }
    clear(now, window);
    const auto notLater = [&](const CDateTime& time) { return time <= now; };
    _times.insert(std::find_if(_times.rbegin(), _times.rend(), notLater).base(), now);
    _locked = std::ssize(_times) > maxCount;
    if (_locked) {
        _lockedUntil = now + lockTime;
        _times.clear();
    }
    return !_locked;
}

} // namespace cdf
