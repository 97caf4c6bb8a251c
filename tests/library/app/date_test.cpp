/*
 * Checks how Date keeps a local and a UTC set of fields in step through a zone offset that all
 * dates share. The fixture fixes the device zone to UTC+8 before a test creates its dates, so the
 * expected hours do not depend on the machine.
 */
#include "app/date.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// 2020-12-15 10:20:30 at UTC+8.
constexpr std::time_t kMoment = 1607998830;

struct DateTest : testing::Test {
    // The device's zone, read at the first use of the shared offset.
    void SetUp() override {
        // In POSIX notation the sign counts westward, so -8 means eight hours ahead of UTC, or
        // 28800 seconds.
        setenv("TZ", "XST-8", 1);
        tzset();
    }

    static Date* at(std::time_t seconds, long microseconds = 0) {
        return Date::createWithTimevalWithLocaltime({seconds, microseconds});
    }
};

TEST_F(DateTest, TheUTCSideIsTheLocalOneShiftedByTheDeviceZone) {
    const Date* date = at(kMoment, 250);
    EXPECT_EQ(date->getTimezoneOffset(), 28800);
    // Months count from 0, so 11 is December, and weekday 2 is Tuesday. The last number is the
    // microseconds.
    EXPECT_EQ(date->description(), "2020 11 15 10 20 30 250");
    EXPECT_EQ(date->getWeek(), 2);
    EXPECT_EQ(date->getUTCHours(), 2);
    EXPECT_EQ(date->getUTCDay(), 15);
    // The 250 microseconds stay on the local side; the UTC side starts at 0.
    EXPECT_EQ(date->getUTCMicroseconds(), 0);
    EXPECT_DOUBLE_EQ(date->getTime(), kMoment + 0.00025);
    EXPECT_DOUBLE_EQ(at(1, 500000)->getTime(), 1.5);
}

TEST_F(DateTest, FieldSettersNormaliseThroughTheCalendar) {
    Date* date = at(kMoment);
    // Month 12 is one past December and rolls over to January of the next year.
    date->setMonth(12);
    EXPECT_EQ(date->getYear(), 2021);
    EXPECT_EQ(date->getMonth(), 0);
    EXPECT_EQ(date->getDay(), 15);
    EXPECT_EQ(date->getUTCMonth(), 0);

    // 31 days lead from 15 December to 15 January 2021, then two years of 365 days to 2023.
    EXPECT_DOUBLE_EQ(date->setYear(2023), static_cast<double>(kMoment + (31 + 365 + 365) * 86400L));
    EXPECT_EQ(date->getYear(), 2023);
    // 20:00 UTC plus eight hours is 04:00 on the following local day.
    date->setUTCHours(20);
    EXPECT_EQ(date->getUTCHours(), 20);
    EXPECT_EQ(date->getDay(), 16);
    EXPECT_EQ(date->getHours(), 4);
}

TEST_F(DateTest, MicrosecondsOfTheTwoSidesAreIndependent) {
    Date* date = at(10, 1);
    // The returned time is built from the local side, so it still ends in the 1 microsecond given
    // at creation.
    EXPECT_DOUBLE_EQ(date->setUTCMicroseconds(900000), 10.000001);
    EXPECT_DOUBLE_EQ(date->setMicroseconds(250000), 10.25);
    EXPECT_EQ(date->getUTCMicroseconds(), 900000);
    // setTime takes whole seconds and drops the .75; the 250000 local microseconds survive and
    // give 20.25.
    EXPECT_DOUBLE_EQ(date->setTime(20.75), 20);
    EXPECT_DOUBLE_EQ(date->getTime(), 20.25);
}

TEST_F(DateTest, ANewOffsetKeepsTheUTCSideAndServesEveryDate) {
    Date* date = at(kMoment);
    const Date* other = at(kMoment);
    // UTC stays at 2 o'clock and the local side is recomputed as 2 + 1 = 3.
    EXPECT_DOUBLE_EQ(date->setTimezoneOffset(3600), static_cast<double>(kMoment - 28800 + 3600));
    EXPECT_EQ(date->getUTCHours(), 2);
    EXPECT_EQ(date->getHours(), 3);
    EXPECT_EQ(other->getTimezoneOffset(), 3600);
    // A new date still reads 10 o'clock locally from the device zone, but its UTC side uses the
    // shared offset: 10 - 1 = 9.
    EXPECT_EQ(at(kMoment)->getUTCHours(), 9);
}

TEST_F(DateTest, AFreshDateIsZeroAndTheCurrentOneIsNow) {
    EXPECT_EQ(Date::create()->getTime(), 0);
    EXPECT_EQ(Date::create()->getYear(), 1900);
    // The two clock readings happen at different moments, hence the tolerance.
    EXPECT_NEAR(Date::createWithCurrentTime()->getTime(), static_cast<double>(std::time(nullptr)), 2);
}

} // namespace
