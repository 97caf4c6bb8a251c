#pragma once

#include "framework/transport/check_time_list.h"

#include <cstdint>
#include <map>

namespace cdf {

struct SCDIdentity {
    auto operator<=>(const SCDIdentity&) const = default;

    std::uint16_t id = 0;
};

struct SCDTime {
    // The earliest time at which the key may pass again.
    CDateTime nextTime;
    CInterval interval;
};

// A cool-down for each key, optionally behind one gate on the rate of all tests. Its owner sets the
// fields and does the locking.
class CCDCheck {
public:
    CCDCheck() = default;
    // Copies everything but the gate's history.
    CCDCheck(const CCDCheck& other);

    // Copies everything.
    void init(const CCDCheck& other) { *this = other; }
    bool checkCd(const SCDIdentity& key, const CDateTime& now);

    bool _enabled = false;
    bool _gateEnabled = false;
    // A key that is not here is not limited.
    std::map<SCDIdentity, SCDTime> _cds;
    CCheckTimeList _gateTimes;
    CInterval _gateWindow;
    CInterval _gateLockTime;
    int _gateMaxCount = 0;

private:
    CCDCheck& operator=(const CCDCheck&) = default;
};

} // namespace cdf
