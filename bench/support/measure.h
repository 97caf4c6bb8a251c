#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

using Work = std::function<void()>;

// Runs the two in turn and reports the counter "ratio": the subject's best time over the baseline's.
// The benchmark's own time is that of one such pair.
void compare(benchmark::State& state, const Work& subject, const Work& baseline);

// The time that the work takes, in seconds.
double secondsOf(const Work& work);

// How often the work calls operator new or the framework's allocator.
long allocationsOf(const Work& work);

// The resident size of the process, in kilobytes.
long residentKilobytes();

// Starts the peak resident size again from the present one.
void resetPeakResident();

// The peak resident size since the process started or since the last reset, in kilobytes.
long peakResidentKilobytes();

} // namespace bench
