#include "framework/util/date_time.h"

#include "framework/util/singleton.h"
#include "time_pattern.h"

#include <chrono>

namespace cdf {
namespace {

constexpr STimeField kFields[] = {{'Y', 1970, 9999}, {'M', 1, 12}, {'D', 1, 31}, {'h', 0, 23},
                                  {'m', 0, 59},      {'s', 0, 59}, {'n', 0, 999}};
constexpr const char* kFormatError = "CDateTime Format Error!";

struct SCalendar {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    int& operator[](char letter) {
        int* const fields[] = {&year, &month, &day, &hour, &minute, &second, &millisecond};
        return *fields[std::string_view("YMDhmsn").find(letter)];
    }
};

struct SCachedNowLock : CLightLock {};

long long readWallClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

constinit std::atomic<CDateTime::Clock> currentClock{readWallClock};

} // namespace

constinit CDateTime CDateTime::_lastDt(0, 0);
constinit std::atomic<int> CDateTime::_localTimeZone{-8};

CDateTime::CDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                     short zone) {
    init(year, month, day, hour, minute, second, millisecond, zone);
}

CDateTime& CDateTime::operator=(const CDateTime& other) {
    _calendar.reset();
    _mills = other._mills;
    _timeZone = other._timeZone;
    _showTimeZone = other._showTimeZone;
    return *this;
}

bool CDateTime::init(long long milliseconds, short zone) {
    *this = CDateTime(milliseconds, zone);
    return true;
}

bool CDateTime::init(int year, int month, int day, int hour, int minute, int second, int millisecond,
                     short zone) {
    std::tm record{};
    record.tm_year = static_cast<int>(year - 1900LL);
    record.tm_mon = static_cast<int>(month - 1LL);
    record.tm_mday = day;
    record.tm_hour = hour;
    record.tm_min = minute;
    record.tm_sec = second;
    record.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&record);
    long long mills = 0;
    if (seconds == -1 || millisecond < 0 || millisecond > 999 ||
        __builtin_mul_overflow(seconds, CInterval::kSecond, &mills) ||
        __builtin_add_overflow(mills, millisecond, &mills)) {
        init(0, 0);
        return false;
    }
    return init(mills, zone);
}

void CDateTime::update() {
    init(currentClock.load()(), 0);
}

CDateTime CDateTime::getThreadDt() {
    std::lock_guard guard(getLock());
    CDateTime now = _lastDt;
    if (now._mills == 0) {
        now.update();
    }
    return now;
}

void CDateTime::updateThreadDt() {
    std::lock_guard guard(getLock());
    _lastDt.update();
}

CLightLock& CDateTime::getLock() {
    return *immortal<SCachedNowLock>();
}

void CDateTime::setClock(Clock clock) {
    std::lock_guard guard(getLock());
    currentClock = clock ? clock : readWallClock;
    _lastDt.init(0, 0);
}

const std::tm& CDateTime::getLocalTime() const {
    if (!_calendar) {
        _calendar = std::make_unique<std::tm>();
        const std::time_t seconds = getTotalSecond();
        localtime_r(&seconds, _calendar.get());
    }
    return *_calendar;
}

CDateTime& CDateTime::operator+=(const CInterval& interval) {
    _calendar.reset();
    _mills += interval.getTotalMills();
    return *this;
}

std::string CDateTime::asString(const char* pattern) const {
    const CDateTime shown(_mills - getMillSecond() + (_showTimeZone - _timeZone) * CInterval::kHour, 0);
    SCalendar calendar{shown.getYear(),   shown.getMonth(),  shown.getDay(), shown.getHour(),
                       shown.getMinute(), shown.getSecond(), getMillSecond()};
    const auto text = formatTimePattern(kFields, pattern, [&](char letter) { return calendar[letter]; });
    if (!text) {
        throw CDateTimeException(kFormatError);
    }
    return *text;
}

void CDateTime::parse(const char* text, const char* pattern) {
    SCalendar calendar;
    if (!parseTimePattern(kFields, text, pattern,
                          [&](char letter, int value) { calendar[letter] = value; })) {
        throw CDateTimeException(std::string(kFormatError) + text);
    }
    CDateTime parsed(0, 0);
    if (!parsed.init(calendar.year, calendar.month, calendar.day, calendar.hour, calendar.minute,
                     calendar.second, calendar.millisecond, 0)) {
        throw CDateTimeException(std::string("CDateTime Value Error!") + text);
    }
    *this = parsed;
}

} // namespace cdf
