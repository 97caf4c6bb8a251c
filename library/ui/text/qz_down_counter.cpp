#include "ui/text/qz_down_counter.h"

#include "engine-patches/qz_map.h"
#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kInterval = 1;

// At least two digits.
std::string twoDigits(std::int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

void replaceFirst(std::string& text, const std::string& placeholder, std::int64_t value) {
    if (const std::size_t at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), twoDigits(value));
    }
}

// The seconds that an elapsed time counts: rounded to the nearest, and bounded so that any float a
// script passes gives a whole number.
std::int64_t secondsOf(float elapsed) {
    constexpr double kMost = 1e15;
    const double rounded = std::trunc(static_cast<double>(elapsed) + 0.5);
    return std::isnan(rounded) ? 0 : static_cast<std::int64_t>(std::clamp(rounded, -kMost, kMost));
}

} // namespace

QZDownCounter::QZDownCounter() = default;

QZDownCounter::~QZDownCounter() = default;

QZDownCounter* QZDownCounter::create(const std::string& format, const eng::Size& dimensions,
                                     const textStyle& style, int seconds) {
    auto counter = eng::makeRef<QZDownCounter>();
    return counter->init(format, dimensions, style, seconds) ? eng::autoreleased(counter) : nullptr;
}

bool QZDownCounter::init(const std::string& format, const eng::Size& dimensions, const textStyle& style,
                         int seconds) {
    _format = format;
    _totalSeconds = seconds;
    if (!initLabelStyle(toFormatStringByTime(format, seconds), dimensions, style)) {
        return false;
    }
    updateDownCounterCallback(0);
    startDownCounter();
    return true;
}

void QZDownCounter::setTotalSecond(std::int64_t seconds) {
    _totalSeconds = seconds;
    updateDownCounterCallback(0);
}

void QZDownCounter::startDownCounter() {
    eng::Scheduler* scheduler = eng::Scheduler::getInstance();
    scheduler->unschedule(this, &QZDownCounter::updateDownCounterCallback);
    scheduler->schedule(this, &QZDownCounter::updateDownCounterCallback,
                        {.interval = kInterval, .paused = !isRunning()});
}

void QZDownCounter::stopDownCounter() {
    eng::Scheduler::getInstance()->unschedule(this, &QZDownCounter::updateDownCounterCallback);
}

void QZDownCounter::updateDownCounterCallback(float elapsed) {
    const eng::RefPtr<QZDownCounter> self(this);
    const std::int64_t counted = secondsOf(elapsed);
    std::int64_t remaining = 0;
    if (__builtin_sub_overflow(_totalSeconds, counted, &remaining)) {
        remaining =
            counted > 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    if (remaining < 0) {
        _totalSeconds = 0;
        stopDownCounter();
        setText(toFormatStringByTime(_format, 0));
        _endHandler.call();
        return;
    }
    _totalSeconds = remaining;
    setText(toFormatStringByTime(_format, remaining));
    QZMap::call(_tickHandler,
                {{"self", this}, {"tag", getTag()}, {"totalSecs", static_cast<double>(remaining)}});
}

std::string QZDownCounter::toFormatStringByTime(const std::string& format, std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    std::string text = format;
    replaceFirst(text, "%d", seconds / 86400);
    replaceFirst(text, "%h", seconds % 86400 / 3600);
    replaceFirst(text, "%m", seconds % 3600 / 60);
    replaceFirst(text, "%s", seconds % 60);
    return text;
}
