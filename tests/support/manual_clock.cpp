/*
 * Puts the framework's clock on one process-wide count of milliseconds, so two instances alive at
 * once would share it and overwrite each other's time.
 */
#include "tests/support/manual_clock.h"

#include "framework/util/date_time.h"

namespace support {
namespace {

std::atomic<long long> currentMs;

} // namespace

ManualClock::ManualClock(long long startMs) {
    currentMs = startMs;
    cdf::CDateTime::setClock([] { return currentMs.load(); });
    cdf::CDateTime::updateThreadDt();
}

ManualClock::~ManualClock() {
    cdf::CDateTime::setClock(nullptr);
}

void ManualClock::advance(long long milliseconds) {
    currentMs += milliseconds;
    cdf::CDateTime::updateThreadDt();
}

} // namespace support
