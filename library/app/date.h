#pragma once

#include "engine/core/ref.h"

#include <sys/time.h>

#include <ctime>

// One moment, held twice: as local time, and shifted by the zone offset as "UTC". Both sides go through
// the device's local calendar, and their microseconds are independent. Main thread.
//
// Months count from 0, and weekdays from Sunday. A field out of range is normalised. Every setter gives
// getTime().
class Date : public eng::Ref {
public:
    // All zeros.
    static Date* create();
    static Date* createWithCurrentTime();
    static Date* createWithTimevalWithLocaltime(const timeval& time);
    virtual Date* init() { return this; }
    virtual Date* initWithCurrentTime();

    // Seconds east of UTC, for all dates. It is the device's until it is set.
    static int sharedTimezoneOffset();
    int getTimezoneOffset() const { return sharedTimezoneOffset(); }
    // Keeps this date's UTC side, and gives its new whole local seconds.
    double setTimezoneOffset(int seconds);

    // Seconds.
    double getTime() const;
    // Takes and gives whole seconds; the microseconds stay.
    double setTime(double seconds);
    void setTimevalWithLocaltime(const timeval& time);

    long getMicroseconds() const { return _local.time.tv_usec; }
    int getSeconds() const { return _local.calendar.tm_sec; }
    int getMinutes() const { return _local.calendar.tm_min; }
    int getHours() const { return _local.calendar.tm_hour; }
    int getDay() const { return _local.calendar.tm_mday; }
    int getWeek() const { return _local.calendar.tm_wday; }
    int getMonth() const { return _local.calendar.tm_mon; }
    int getYear() const { return _local.getYear(); }

    double setMicroseconds(long value) { return setMicroseconds(_local, value); }
    double setSeconds(int value) { return setField(_local, &std::tm::tm_sec, value); }
    double setMinutes(int value) { return setField(_local, &std::tm::tm_min, value); }
    double setHours(int value) { return setField(_local, &std::tm::tm_hour, value); }
    double setDay(int value) { return setField(_local, &std::tm::tm_mday, value); }
    double setMonth(int value) { return setField(_local, &std::tm::tm_mon, value); }
    double setYear(int value) { return setField(_local, &std::tm::tm_year, value - kFirstYear); }

    long getUTCMicroseconds() const { return _utc.time.tv_usec; }
    int getUTCSeconds() const { return _utc.calendar.tm_sec; }
    int getUTCMinutes() const { return _utc.calendar.tm_min; }
    int getUTCHours() const { return _utc.calendar.tm_hour; }
    int getUTCDay() const { return _utc.calendar.tm_mday; }
    int getUTCWeek() const { return _utc.calendar.tm_wday; }
    int getUTCMonth() const { return _utc.calendar.tm_mon; }
    int getUTCYear() const { return _utc.getYear(); }

    double setUTCMicroseconds(long value) { return setMicroseconds(_utc, value); }
    double setUTCSeconds(int value) { return setField(_utc, &std::tm::tm_sec, value); }
    double setUTCMinutes(int value) { return setField(_utc, &std::tm::tm_min, value); }
    double setUTCHours(int value) { return setField(_utc, &std::tm::tm_hour, value); }
    double setUTCDay(int value) { return setField(_utc, &std::tm::tm_mday, value); }
    double setUTCMonth(int value) { return setField(_utc, &std::tm::tm_mon, value); }
    double setUTCYear(int value) { return setField(_utc, &std::tm::tm_year, value - kFirstYear); }

    // The local year, month, day, hours, minutes, seconds and microseconds.
    std::string description() const;

private:
    static constexpr long kFirstYear = 1900;

    struct Side {
        void setSeconds(std::time_t seconds);
        int getYear() const { return static_cast<int>(calendar.tm_year + kFirstYear); }

        timeval time{};
        std::tm calendar{};
    };

    double setMicroseconds(Side& side, long value);
    double setField(Side& side, int std::tm::*field, long value);
    // Derives the other side from this one.
    void follow(const Side& side);

    Side _local;
    Side _utc;
};
