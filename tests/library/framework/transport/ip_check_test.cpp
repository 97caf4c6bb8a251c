#include "framework/transport/ip_check.h"

#include "tests/support/manual_clock.h"

#include <gtest/gtest.h>

namespace cdf {
namespace {

TEST(IpCheck, LocksAnAddressThatConnectsTooOften) {
    CIpCheck check;
    check.setUsedTimeCheck(true);
    check.setMaxConnCount(2);
    const struct {
        long long at;
        unsigned int address;
        bool passes;
    } steps[] = {{0, 1, true},      {1, 1, true},          {10'001, 1, true},    {10'001, 1, false},
                 {10'001, 2, true}, {1'810'000, 1, false}, {1'810'001, 1, true}, {1'810'001, 1, true}};
    for (const auto& [at, address, passes] : steps) {
        EXPECT_EQ(check.checkIp(address, {at, 0}), passes) << at;
    }

    check.setMaxConnCount(0);
    EXPECT_TRUE(check.checkIp(3, {0, 0}));
    EXPECT_FALSE(check.checkIp(3, {0, 0}));
}

TEST(IpCheck, RefusesListedAddressesAndForgetsOldOnes) {
    support::ManualClock clock;
    CIpCheck check;
    check.addLockIp(1);
    EXPECT_FALSE(check.checkIp(1, {}));
    check.remvoeLockIp(1);
    EXPECT_TRUE(check.checkIp(1, {}));

    check.setUsedTimeCheck(true);
    check.setMaxConnCount(1);
    for (const unsigned int address : {2, 3, 3}) {
        check.checkIp(address, {});
    }
    for (const auto& [later, forgotten] : {std::pair(10'000, 0), {1, 1}, {1'789'998, 0}, {1, 1}}) {
        clock.advance(later);
        EXPECT_EQ(check.clearTimerOut(), forgotten) << later;
    }
}

} // namespace
} // namespace cdf
