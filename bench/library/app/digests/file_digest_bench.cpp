#include "app/digests/digests.h"
#include "bench/support/measure.h"
#include "tests/support/temporary_folder.h"

namespace {

// Goal: "extra" 0, the allocations that a 32 MiB file costs beyond a 1 KiB one: the file is hashed in
// pieces, never held whole.
void FileDigestMemory(benchmark::State& state) {
    const support::TemporaryFolder folder;
    const std::string small = folder.write("small", std::string(1024, 's'));
    const std::string large = folder.write("large", std::string(32 << 20, 'l'));
    long extra = 0;
    for (auto _ : state) {
        const long forSmall = bench::allocationsOf([&] { benchmark::DoNotOptimize(QZFileMD5(small)); });
        const long forLarge = bench::allocationsOf([&] { benchmark::DoNotOptimize(QZFileMD5(large)); });
        extra = forLarge - forSmall;
    }
    state.counters["extra"] = static_cast<double>(extra);
}
BENCHMARK(FileDigestMemory)->Iterations(3);

} // namespace
