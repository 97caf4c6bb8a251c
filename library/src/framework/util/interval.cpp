#include "framework/util/interval.h"

#include "time_pattern.h"

namespace cdf {
namespace {

constexpr STimeField kFields[] = {{'D', 0, 99}, {'h', 0, 23}, {'m', 0, 59}, {'s', 0, 59}, {'n', 0, 999}};
constexpr const char* kFormatError = "Interval Format Error!";

struct SUnit {
    long long length;
    // The length of the next larger unit; 0 for days.
    long long wrap;
};

SUnit unitOf(char letter) {
    switch (letter) {
    case 'D':
        return {CInterval::kDay, 0};
    case 'h':
        return {CInterval::kHour, CInterval::kDay};
    case 'm':
        return {CInterval::kMinute, CInterval::kHour};
    case 's':
        return {CInterval::kSecond, CInterval::kMinute};
    default:
        return {1, CInterval::kSecond};
    }
}

} // namespace

void CInterval::parse(const char* text, const char* pattern) {
    _mills = 0;
    const auto add = [this](char letter, int value) { _mills += value * unitOf(letter).length; };
    if (!parseTimePattern(kFields, text, pattern, add)) {
        throw CDateTimeException(kFormatError);
    }
}

std::string CInterval::asString(const char* pattern) const {
    const auto text = formatTimePattern(kFields, pattern, [this](char letter) {
        const SUnit unit = unitOf(letter);
        return (unit.wrap != 0 ? _mills % unit.wrap : _mills) / unit.length;
    });
    if (!text) {
        throw CDateTimeException(kFormatError);
    }
    return *text;
}

} // namespace cdf
