/*
 * Keeps a moment as two sides, local and UTC, each with a second count and a calendar broken down
 * from it. A change of seconds or of a calendar field on one side ends in follow, which recomputes
 * the other side from a timezone offset shared by all dates. Microseconds do not pass through
 * follow.
 */
#include "app/date.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kUnknownOffset = INT_MAX;
// Further out, a year no longer fits a calendar.
constexpr double kMaxSeconds = 1e16;

constinit int timezoneOffset = kUnknownOffset;

} // namespace

Date* Date::create() {
    return eng::autoreleased(eng::makeRef<Date>())->init();
}

Date* Date::createWithCurrentTime() {
    return eng::autoreleased(eng::makeRef<Date>())->initWithCurrentTime();
}

Date* Date::createWithTimevalWithLocaltime(const timeval& time) {
    Date* date = create();
    date->setTimevalWithLocaltime(time);
    return date;
}

Date* Date::initWithCurrentTime() {
    init();
    timeval now;
    gettimeofday(&now, nullptr);
    setTimevalWithLocaltime(now);
    return this;
}

// Read from the system at the first call and then cached, so later calls return the same value
// until setTimezoneOffset replaces it.
int Date::sharedTimezoneOffset() {
    if (timezoneOffset == kUnknownOffset) {
        Side now;
        now.setSeconds(std::time(nullptr));
        timezoneOffset = static_cast<int>(now.calendar.tm_gmtoff);
    }
    return timezoneOffset;
}

// UTC stays and local moves: with UTC at 1000 and an offset of 3600, local becomes 4600. Other
// dates keep their sides until they are next set.
double Date::setTimezoneOffset(int seconds) {
    timezoneOffset = seconds;
    _utc.setSeconds(_utc.time.tv_sec);
    follow(_utc);
    return static_cast<double>(_local.time.tv_sec);
}

double Date::getTime() const {
    return static_cast<double>(_local.time.tv_sec) + static_cast<double>(_local.time.tv_usec) / 1000000.0;
}

double Date::setTime(double seconds) {
    // NaN is caught first because clamp would let it through and casting it is undefined. The cast
    // drops any fraction; the stored microseconds stay.
    _local.setSeconds(
        std::isnan(seconds) ? 0 : static_cast<std::time_t>(std::clamp(seconds, -kMaxSeconds, kMaxSeconds)));
    follow(_local);
    return static_cast<double>(_local.time.tv_sec);
}

void Date::setTimevalWithLocaltime(const timeval& time) {
    _local.time.tv_usec = time.tv_usec;
    setTime(static_cast<double>(time.tv_sec));
}

std::string Date::description() const {
    char text[128];
    std::snprintf(text, sizeof text, "%d %d %d %d %d %d %ld", getYear(), getMonth(), getDay(), getHours(),
                  getMinutes(), getSeconds(), getMicroseconds());
    return text;
}

void Date::Side::setSeconds(std::time_t seconds) {
    time.tv_sec = seconds;
    localtime_r(&seconds, &calendar);
}

double Date::setMicroseconds(Side& side, long value) {
    side.time.tv_usec = value;
    return getTime();
}

double Date::setField(Side& side, int std::tm::*field, long value) {
    side.calendar.*field = static_cast<int>(value);
    // mktime also normalises the calendar: minute 75 at 10 o'clock becomes 11:15, so the field may
    // not keep the value given.
    side.time.tv_sec = std::mktime(&side.calendar);
    follow(side);
    return getTime();
}

void Date::follow(const Side& side) {
    if (&side == &_local) {
        _utc.setSeconds(_local.time.tv_sec - sharedTimezoneOffset());
    } else {
        _local.setSeconds(_utc.time.tv_sec + sharedTimezoneOffset());
    }
}
