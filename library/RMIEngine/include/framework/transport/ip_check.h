#pragma once

#include "framework/transport/check_time_list.h"

#include <unordered_map>
#include <unordered_set>

namespace cdf {

// Refuses listed IPv4 addresses, and optionally those that connect too often. Make the settings before
// use; the other operations are for any thread.
class CIpCheck {
public:
    bool checkIp(unsigned int address, const CDateTime& now);
    // Always true.
    bool addLockIp(unsigned int address);
    void remvoeLockIp(unsigned int address);
    // Forgets the addresses whose history no longer matters, and returns how many.
    int clearTimerOut();

    void setUsedTimeCheck(bool used) { _usedTimeCheck = used; }
    bool isUsedTimeCheck() const { return _usedTimeCheck; }
    // Connections of one address within the checked time.
    void setMaxConnCount(int count) { _maxConnCount = count; }
    int getMaxConnCount() const { return _maxConnCount; }
    // Only stored.
    void setMaxIp(int count) { _maxIp = count; }
    int getMaxIp() const { return _maxIp; }
    void setLockedTime(const CInterval& time) { _lockedTime = time; }
    CInterval getLockedTime() const { return _lockedTime; }
    void setCheckedTime(const CInterval& time) { _checkedTime = time; }
    CInterval getCheckedTime() const { return _checkedTime; }

private:
    bool _usedTimeCheck = false;
    int _maxConnCount = 10;
    int _maxIp = 100000;
    CInterval _lockedTime = 30 * CInterval::kMinute;
    CInterval _checkedTime = 10 * CInterval::kSecond;

    CLightLock _lock;
    std::unordered_map<unsigned int, CCheckTimeList> _ipTimes;
    std::unordered_set<unsigned int> _lockedIps;
};

} // namespace cdf
