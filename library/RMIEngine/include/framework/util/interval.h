#pragma once

#include "framework/util/exception.h"

#include <compare>
#include <string>

namespace cdf {

class CDateTimeException : public CException {
public:
    explicit CDateTimeException(const std::string& text) : CException(text, ExceptionCodeDateTime) {}
};

// A signed duration in milliseconds.
class CInterval {
public:
    static constexpr long long kSecond = 1000;
    static constexpr long long kMinute = 60 * kSecond;
    static constexpr long long kHour = 60 * kMinute;
    static constexpr long long kDay = 24 * kHour;
    static const CInterval _zero;

    constexpr CInterval() = default;
    constexpr CInterval(long long milliseconds) : _mills(milliseconds) {}
    constexpr CInterval(int seconds, int microseconds) : _mills(seconds * kSecond + microseconds / 1000) {}
    constexpr CInterval(int days, int hours, int minutes, int seconds, int milliseconds)
        : _mills(days * kDay + hours * kHour + minutes * kMinute + seconds * kSecond + milliseconds) {}

    long long getTotalMills() const { return _mills; }
    long long getTotalSeconds() const { return _mills / kSecond; }
    long long getTotalMinutes() const { return _mills / kMinute; }
    long long getTotalHours() const { return _mills / kHour; }
    long long getDays() const { return _mills / kDay; }

    // Each is the remainder within the next larger unit, and negative for a negative interval.
    int getHoursOfDay() const { return static_cast<int>(getTotalHours() % 24); }
    int getMinutesOfDay() const { return static_cast<int>(getTotalMinutes() % 60); }
    int getSecondsOfDay() const { return static_cast<int>(getTotalSeconds() % 60); }
    int getMillsOfDay() const { return static_cast<int>(_mills % kSecond); }

    CInterval& operator+=(const CInterval& other) { return *this = *this + other; }
    CInterval& operator-=(const CInterval& other) { return *this = *this - other; }
    CInterval operator+(const CInterval& other) const { return _mills + other._mills; }
    CInterval operator-(const CInterval& other) const { return _mills - other._mills; }
    auto operator<=>(const CInterval&) const = default;

    // Patterns use runs of D, h, m, s and n, as in "DD hh:mm:ss.nnn". Both throw CDateTimeException;
    // a failed parse leaves the sum of the fields before the bad one.
    void parse(const char* text, const char* pattern);
    std::string asString(const char* pattern) const;

private:
    long long _mills = 0;
};

inline constexpr CInterval CInterval::_zero;

} // namespace cdf
