#include "framework/transport/ip_check.h"

namespace cdf {

bool CIpCheck::checkIp(unsigned int address, const CDateTime& now) {
    std::lock_guard guard(_lock);
    if (_lockedIps.contains(address)) {
        return false;
    }
    if (!_usedTimeCheck) {
        return true;
    }
    // The first connection of an address is recorded, and passes whatever the limit.
    const auto [entry, isFirst] = _ipTimes.try_emplace(address);
    return entry->second.checkAddTime(now, _checkedTime, _lockedTime, isFirst ? 1 : _maxConnCount);
}

bool CIpCheck::addLockIp(unsigned int address) {
    std::lock_guard guard(_lock);
    _lockedIps.insert(address);
    return true;
}

void CIpCheck::remvoeLockIp(unsigned int address) {
    std::lock_guard guard(_lock);
    _lockedIps.erase(address);
}

int CIpCheck::clearTimerOut() {
    if (!_usedTimeCheck) {
        return 0;
    }
    const CDateTime now;
    std::lock_guard guard(_lock);
    const std::size_t before = _ipTimes.size();
    for (auto entry = _ipTimes.begin(); entry != _ipTimes.end();) {
        entry = entry->second.canRemove(now, _checkedTime) ? _ipTimes.erase(entry) : std::next(entry);
    }
    return static_cast<int>(before - _ipTimes.size());
}

} // namespace cdf
