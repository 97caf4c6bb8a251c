/*
 * Steps CCDCheck through chosen times to tell a key's own cooldown from the gate over all keys,
 * then compares copying with init.
 */
#include "framework/transport/cd_check.h"

#include <gtest/gtest.h>

namespace cdf {
namespace {

TEST(CdCheck, CoolsKeysDownBehindAGateThatCountsEveryTest) {
    CCDCheck check;
    check._cds[{7}] = {{0, 0}, 5000};
    check._gateEnabled = true;
    check._gateWindow = check._gateLockTime = 60'000;
    check._gateMaxCount = 4;
    EXPECT_TRUE(check.checkCd({7}, {-1, 0}));

    check._enabled = true;
    EXPECT_TRUE(check.checkCd({7}, {0, 0}));
    EXPECT_FALSE(check.checkCd({7}, {4999, 0}));
    EXPECT_TRUE(check.checkCd({7}, {5000, 0}));
    EXPECT_TRUE(check.checkCd({8}, {5000, 0}));
    // This fifth test since enabling exceeds the gate's 4, as the refused one at 4999 counted too.
    EXPECT_FALSE(check.checkCd({8}, {5000, 0}));

    CCDCheck copy(check);
    // A copy keeps the cooldowns but not the closed gate, which init does bring over.
    EXPECT_TRUE(copy.checkCd({8}, {6000, 0}));
    EXPECT_FALSE(copy.checkCd({7}, {6000, 0}));
    copy.init(check);
    EXPECT_FALSE(copy.checkCd({8}, {6000, 0}));
}

} // namespace
} // namespace cdf
