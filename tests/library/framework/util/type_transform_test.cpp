/*
 * Checks the text that CTypeTransform gives for integers, floats, doubles and bools.
 */
#include "framework/util/type_transform.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace cdf {
namespace {

TEST(TypeTransform, FormatsEachTypeInItsOwnWay) {
    EXPECT_EQ(CTypeTransform(3'000'000'000U).toString(), "3000000000");
    EXPECT_EQ(CTypeTransform(short{-5}).toString(), "-5");
    EXPECT_EQ(CTypeTransform(1.5F).toString(), "1.500000");
    EXPECT_EQ(CTypeTransform(2.7).toString(), "3");
    EXPECT_EQ(CTypeTransform(true).toString(), "true");
    // A minus sign and the 309 digits of DBL_MAX, with no decimals.
    EXPECT_EQ(CTypeTransform(-DBL_MAX).toString().size(), 310U);
}

} // namespace
} // namespace cdf
