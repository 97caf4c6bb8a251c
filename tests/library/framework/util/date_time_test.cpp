#include "framework/util/date_time.h"

#include "tests/support/failure.h"
#include "tests/support/manual_clock.h"

#include <gtest/gtest.h>

namespace cdf {
namespace {

using support::failureOf;

constexpr const char* kFull = "YYYY-MM-DD hh:mm:ss.nnn";

// The device is one hour east of Greenwich, and two in summer.
class DateTime : public testing::Test {
protected:
    DateTime() {
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    ~DateTime() override {
        unsetenv("TZ");
        tzset();
    }

    static CDateTime parsed(const char* text, const char* pattern) {
        CDateTime time(0, 5);
        time.parse(text, pattern);
        return time;
    }
};

TEST_F(DateTime, TheCachedNowMovesOnlyWhenItIsRefreshed) {
    static long long readings = 0;
    CDateTime::setClock([] { return ++readings; });
    const long long first = CDateTime().getTotalMill();
    EXPECT_EQ(CDateTime().getTotalMill(), first + 1);
    CDateTime::updateThreadDt();
    EXPECT_EQ(CDateTime().getTotalMill(), first + 2);
    EXPECT_EQ(CDateTime::getAbsDt().getTotalMill(), first + 2);

    const std::time_t before = std::time(nullptr);
    CDateTime::setClock(nullptr);
    EXPECT_GE(CDateTime().getTotalSecond(), before);
    EXPECT_LT(CDateTime().getTotalSecond(), before + 3600);
}

TEST_F(DateTime, TheCalendarFollowsTheDeviceZoneAndEveryChange) {
    CDateTime time(2026, 3, 4, 5, 6, 7, 89, 8);
    EXPECT_EQ(time.getTotalMill(), 1'772'597'167'089);
    EXPECT_EQ(time.getDayOfWeek(), 3);
    EXPECT_EQ(time.asString(kFull), "2026-03-04 05:06:07.089");
    time += CInterval(120, 0, 0, 0, 0);
    EXPECT_EQ(time.getMonth(), 7);
    EXPECT_EQ(time.getHour(), 6);
    time.setShowTimeZone(10);
    EXPECT_EQ(time.asString("YY/M/D h:mm day"), "26/7/2 8:06 day");

    EXPECT_FALSE(time.init(2026, 3, 4, 5, 6, 7, 1000, 8));
    EXPECT_EQ(time, CDateTime(0, 0));
    EXPECT_EQ(time.getYear(), 1970);
}

TEST_F(DateTime, ZonesShiftComparisonsAndDivisionsTruncate) {
    EXPECT_LT(CDateTime(5, 0), CDateTime(5, 8));
    EXPECT_EQ((CDateTime(5, 0) - CDateTime(5, 8)).getTotalMills(), -28'800'000);
    EXPECT_EQ(CDateTime(CInterval::kHour, 0), CDateTime(0, 1));
    EXPECT_EQ(CDateTime(-1500, 0).getTotalSecond(), -1);
    EXPECT_EQ(CDateTime(-1500, 0).getMillSecond(), -500);
    EXPECT_EQ(CDateTime(16 * CInterval::kHour - 1, 0).getTotalDay(), 0);
    EXPECT_EQ(CDateTime(16 * CInterval::kHour, 0).getTotalDay(), 1);
}

TEST_F(DateTime, ParsesByPosition) {
    const struct {
        const char *text, *pattern, *expected;
    } cases[] = {
        {"2026x07x04x05x06x07x089", kFull, "2026-07-04 05:06:07.089"},
        {"69", "YY", "2069-01-01 00:00:00.000"},
        {"20260230", "YYYYMMDD", "2026-03-02 00:00:00.000"},
        {"12: 5 and more", "hh:mm", "1970-01-01 12:05:00.000"},
    };
    for (const auto& [text, pattern, expected] : cases) {
        EXPECT_EQ(parsed(text, pattern).asString(kFull), expected);
        EXPECT_EQ(parsed(text, pattern).getTimeZoneMills(), 0);
    }
}

TEST_F(DateTime, ABadTextLeavesTheValueAlone) {
    const std::pair<std::string, const char*> cases[] = {
        {"1969", "YYYY"}, {"202", "YYY"}, {"2026-1", "YYYY-MM"}, {"13", "MM"}, {"xx", "DD"}, {"24", "hh"}};
    CDateTime time(42, 0);
    for (const auto& each : cases) {
        EXPECT_EQ(failureOf<CDateTimeException>([&] { time.parse(each.first.c_str(), each.second); }),
                  "10004 CDateTime Format Error!" + each.first);
    }
    EXPECT_EQ(failureOf([&] { time.parse("5959", "mmss"); }), "10004 CDateTime Value Error!5959");
    EXPECT_EQ(time.getTotalMill(), 42);
}

TEST_F(DateTime, FormattingRefusesBadWidthsAndLongTexts) {
    const CDateTime time(2026, 12, 15, 0, 0, 0, 0, 0);
    EXPECT_EQ(time.asString("D.M."), "15.12.");
    EXPECT_EQ(time.asString((std::string(97, '-') + "DD").c_str()).size(), 99U);
    for (const std::string& pattern : {std::string("hhh"), std::string("nnnn"), std::string(98, '-') + "DD",
                                       std::string(98, '-') + "D", std::string(500, '-')}) {
        EXPECT_EQ(failureOf([&] { time.asString(pattern.c_str()); }), "10004 CDateTime Format Error!");
    }
}

} // namespace
} // namespace cdf
