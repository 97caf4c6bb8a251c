/*
 * Supplies the benchmarks with times, allocation counts and memory sizes. The replaced operator
 * new and an allocator handed to the framework raise one counter, which allocationsOf reads before
 * and after the work. The memory figures come from the kernel's files under /proc/self.
 */
#include "bench/support/measure.h"

#include "framework/util/allocator.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// One counter per thread: allocationsOf sees what the calling thread allocates, not what the work
// leaves to other threads.
thread_local long allocations = 0;

struct CountingAllocator : cdf::CAllocator {
    void* malloc(std::size_t size) override {
        ++allocations;
        return CAllocator::malloc(size);
    }
    void* realloc(void* block, std::size_t size) override {
        ++allocations;
        return CAllocator::realloc(block, size);
    }
};

[[maybe_unused]] const cdf::CAllocator* const installed = cdf::CAllocator::instance(new CountingAllocator);

} // namespace

// Not inlined, or the compiler would see free() paired with operator new.
[[gnu::noinline]] void* operator new(std::size_t size) {
    // The standard library's operator new[] calls this one by default, so arrays count too.
    ++allocations;
    if (void* block = std::malloc(size)) {
        return block;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace bench {

void compare(benchmark::State& state, const Work& subject, const Work& baseline) {
    double subjectBest = INFINITY;
    double baselineBest = INFINITY;
    for ([[maybe_unused]] const auto iteration : state) {
        // The two alternate, so a slow drift of the machine touches both, and the minimum drops
        // disturbed runs. Best times of 3 ms for the subject and 2 ms for the baseline give a
        // ratio of 1.5.
        baselineBest = std::min(baselineBest, secondsOf(baseline));
        subjectBest = std::min(subjectBest, secondsOf(subject));
    }
    state.counters["ratio"] = subjectBest / baselineBest;
}

double secondsOf(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    // Makes the compiler finish the work's pending writes to memory before the clock is read
    // again.
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long allocationsOf(const Work& work) {
    const long before = allocations;
    work();
    return allocations - before;
}

long residentKilobytes() {
    long pages = 0;
    long resident = 0;
    // The first two numbers of statm are the total and the resident size, in pages: 300 resident
    // pages of 4096 bytes give 300 * 4 = 1200 kilobytes.
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void resetPeakResident() {
    // The kernel takes a 5 as the order to reset VmHWM, the line that peakResidentKilobytes reads.
    std::ofstream("/proc/self/clear_refs") << "5";
}

long peakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    constexpr std::string_view kPeak = "VmHWM:";
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(kPeak)) {
            // stol skips the blanks before the number and stops at the unit after it.
            return std::stol(line.substr(kPeak.size()));
        }
    }
    return 0;
}

} // namespace bench
