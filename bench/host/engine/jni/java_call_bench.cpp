// Cached calls of a static Java method: one look-up for all of them, and no local reference left
// behind by any, which would grow the memory of the thread's reference blocks.
#include "bench/support/captured_stream.h"
#include "bench/support/measure.h"
#include "engine/jni/java_call.h"
#include "tests/support/java_vm.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace {

int countOccurrences(const std::string& text, const std::string& word) {
    int count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

void CachedJavaCalls(benchmark::State& state) {
    JNIEnv* env = support::startJava();
    if (!env) {
        state.SkipWithError("no JVM");
        return;
    }
    // The debug log and the JVM's warnings go to standard error; read them back from a file.
    std::optional<bench::CapturedStream> output(std::in_place, STDERR_FILENO);
    constexpr int kCalls = 100000;
    long long sum = 0;
    // Warm up, so that the first call's class loading does not count.
    eng::jni::callStatic<jint>({"probe/Many", "m1", eng::jni::Cache::On});
    const long before = bench::residentKilobytes();
    for (auto _ : state) {
        for (int call = 0; call < kCalls; ++call) {
            sum += eng::jni::callStatic<jint>({"probe/Many", "m1", eng::jni::Cache::On}).value_or(0);
        }
    }
    const long growth = bench::residentKilobytes() - before;
    const std::string log = output->text();
    output.reset();
    benchmark::DoNotOptimize(sum);
    state.counters["calls"] = static_cast<double>(kCalls) * static_cast<double>(state.iterations());
    state.counters["look_ups"] = countOccurrences(log, "method cached!");
    state.counters["memory_growth_kb"] = static_cast<double>(growth);
}
BENCHMARK(CachedJavaCalls)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
