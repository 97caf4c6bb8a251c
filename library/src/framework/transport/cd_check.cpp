/*
 * Decides whether an action may run now, using an optional gate shared by all keys and a cool-down
 * for each registered key.
 */
#include "framework/transport/cd_check.h"

namespace cdf {

CCDCheck::CCDCheck(const CCDCheck& other) {
    init(other);
    _gateTimes = {};
}

bool CCDCheck::checkCd(const SCDIdentity& key, const CDateTime& now) {
    if (!_enabled) {
        return true;
    }
    if (_gateEnabled && !_gateTimes.checkAddTime(now, _gateWindow, _gateLockTime, _gateMaxCount)) {
        return false;
    }
    const auto found = _cds.find(key);
    if (found == _cds.end()) {
        return true;
    }
    SCDTime& coolDown = found->second;
    // Reaching nextTime is enough: used at 100 with interval 10, a key is refused at 109 and
    // passes at 110.
    if (coolDown.nextTime > now) {
        return false;
    }
    coolDown.nextTime = now + coolDown.interval;
    return true;
}

} // namespace cdf
