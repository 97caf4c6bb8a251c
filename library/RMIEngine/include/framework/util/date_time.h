#pragma once

#include "framework/util/interval.h"
#include "framework/util/lock.h"

#include <atomic>
#include <ctime>
#include <memory>

namespace cdf {

// Milliseconds since the Unix epoch, tagged with a time zone in hours. The tag shifts comparisons
// between values; the calendar getters ignore it and use the device's zone.
class CDateTime {
public:
    // Milliseconds since the epoch.
    using Clock = long long (*)();

    // The cached now, not a fresh reading: all stamps of one tick are equal.
    CDateTime() : CDateTime(getThreadDt()) {}
    constexpr CDateTime(long long milliseconds, short zone)
        : _mills(milliseconds), _timeZone(zone), _showTimeZone(zone) {}
    CDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, short zone);
    CDateTime(const CDateTime& other)
        : _mills(other._mills), _timeZone(other._timeZone), _showTimeZone(other._showTimeZone) {}
    CDateTime& operator=(const CDateTime& other);

    bool init(long long milliseconds, short zone);
    // Reads the fields as the device's local time. On failure the value is the epoch.
    bool init(int year, int month, int day, int hour, int minute, int second, int millisecond, short zone);
    // Takes a fresh reading of the clock.
    void update();
    bool update(long long milliseconds) { return init(milliseconds, 0); }
    // The zone that asString() shifts to.
    void setShowTimeZone(short zone) { _showTimeZone = zone; }
    // Hours west of Greenwich; only getTotalDay() uses it.
    static void setLocalTimeZone(int zone) { _localTimeZone = zone; }

    // The reading of the last updateThreadDt(), shared by all threads; a fresh one before the first.
    static CDateTime getThreadDt();
    static void updateThreadDt();
    static CDateTime getAbsDt() { return {}; }
    static CLightLock& getLock();
    // Replaces the wall clock, or restores it with null, and forgets the cached now.
    static void setClock(Clock clock);

    long long getTotalMill() const { return _mills; }
    long long getTotalSecond() const { return _mills / CInterval::kSecond; }
    long long getTotalDay() const { return (_mills - _localTimeZone * CInterval::kHour) / CInterval::kDay; }
    int getMillSecond() const { return static_cast<int>(_mills % CInterval::kSecond); }
    void clearMillSecond() { _mills -= getMillSecond(); }
    long long getTimeZoneMills() const { return _timeZone * CInterval::kHour; }

    // Valid until the value changes. Not for two threads at once.
    const std::tm& getLocalTime() const;
    int getYear() const { return getLocalTime().tm_year + 1900; }
    int getMonth() const { return getLocalTime().tm_mon + 1; }
    int getDay() const { return getLocalTime().tm_mday; }
    int getHour() const { return getLocalTime().tm_hour; }
    int getMinute() const { return getLocalTime().tm_min; }
    int getSecond() const { return getLocalTime().tm_sec; }
    // 0 is Sunday.
    int getDayOfWeek() const { return getLocalTime().tm_wday; }

    CDateTime& operator+=(const CInterval& interval);
    CDateTime& operator-=(const CInterval& interval) { return *this += CInterval::_zero - interval; }
    CDateTime operator+(const CInterval& interval) const { return CDateTime(*this) += interval; }
    CDateTime operator-(const CInterval& interval) const { return CDateTime(*this) -= interval; }
    CInterval operator-(const CDateTime& other) const { return zonedMills() - other.zonedMills(); }
    bool operator==(const CDateTime& other) const { return zonedMills() == other.zonedMills(); }
    std::weak_ordering operator<=>(const CDateTime& other) const {
        return zonedMills() <=> other.zonedMills();
    }

    // Patterns use runs of Y, M, D, h, m, s and n, as in "YYYY-MM-DD hh:mm:ss.nnn". Both throw
    // CDateTimeException. Fields that a parse does not name are those of 1970-01-01 00:00:00.
    std::string asString(const char* pattern) const;
    void parse(const char* text, const char* pattern);

private:
    long long zonedMills() const { return _mills + getTimeZoneMills(); }

    static CDateTime _lastDt;
    static std::atomic<int> _localTimeZone;

    long long _mills = 0;
    short _timeZone = 0;
    short _showTimeZone = 0;
    mutable std::unique_ptr<std::tm> _calendar;
};

} // namespace cdf
