#include "framework/util/interval.h"

#include "tests/support/failure.h"

#include <gtest/gtest.h>

namespace cdf {
namespace {

using support::failureOf;

TEST(Interval, SplitsIntoUnitsWithoutOverflow) {
    EXPECT_EQ(CInterval(90, 2'500'000).getTotalMills(), 92'500);
    EXPECT_EQ(CInterval(30'000, 0, 0, 0, 0).getDays(), 30'000);
    const CInterval negative(-93'784'005);
    EXPECT_EQ(std::vector({negative.getHoursOfDay(), negative.getMinutesOfDay(), negative.getSecondsOfDay(),
                           negative.getMillsOfDay()}),
              std::vector({-2, -3, -4, -5}));
}

TEST(Interval, FormatsAndParses) {
    EXPECT_EQ(CInterval(1, 2, 3, 4, 5).asString("YM DD hh:mm:ss.nnn"), "YM 01 02:03:04.005");
    EXPECT_EQ(CInterval(123, 0, 0, 0, 0).asString("DD."), "123.");
    EXPECT_EQ(failureOf([] { CInterval().asString("DDD"); }), "10004 Interval Format Error!");

    CInterval interval(7);
    interval.parse("99 1 1 005", "DD s s nnn");
    EXPECT_EQ(interval.getTotalMills(), 8'553'602'005);
    EXPECT_EQ(failureOf([&] { interval.parse("01:60", "hh:mm"); }), "10004 Interval Format Error!");
    EXPECT_EQ(interval.getTotalMills(), 3'600'000);
}

} // namespace
} // namespace cdf
