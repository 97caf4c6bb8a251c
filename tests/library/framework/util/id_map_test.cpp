#include "framework/util/id_map.h"

#include <gtest/gtest.h>

namespace cdf {
namespace {

TEST(IdMap, KeysGoOnWrapPastZeroAndSkipThoseInUse) {
    CIdMap<short, int, CNullLock> map;
    for (int expected = 1; expected <= SHRT_MAX; ++expected) {
        ASSERT_EQ(map.insert(0), expected);
        if (expected == 3) {
            map.extract(2);
        }
    }
    map.extract(5);
    EXPECT_EQ(map.insert(0), 2);
    EXPECT_EQ(map.insert(0), 5);
    EXPECT_EQ(map.insert(0), -1);
}

} // namespace
} // namespace cdf
