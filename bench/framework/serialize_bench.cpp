/*
 * Measures the serialize stream in two ways: the allocations of a small round trip through pooled
 * streams, and the time to copy a large vector in and out compared with plain memcpy. Each
 * benchmark first runs once untimed, so that buffers reach their full size.
 */
#include "bench/support/measure.h"
#include "framework/serialize/serialize_stream.h"

namespace {

using namespace cdf;

// Goal: no allocation after the first round.
void PooledStreamRoundTrip(benchmark::State& state) {
    const std::string name = "a name too long for a short string";
    // Kept outside the round so that its storage can be reused; a local string would allocate each
    // time for a name of this length.
    std::string nameRead;
    const bench::Work round = [&] {
        const PooledStream out = PooledStream::borrow();
        out->setUseBitMark(true);
        out->write(0);
        out->write(name);
        const PooledStream in = CSerializeHelper::frame(*out);
        in->parpareToRead();
        in->setUseBitMark(true);
        int number = 0;
        in->read(number);
        in->read(nameRead);
    };
    round();
    long allocations = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        allocations += bench::allocationsOf(round);
    }
    state.counters["allocations"] = allocations;
}
BENCHMARK(PooledStreamRoundTrip);

// Goal: a ratio of at most 1.5. Both sides copy there and back, into memory that they already have.
void MillionIntsAgainstMemcpy(benchmark::State& state) {
    const std::vector<int> source(1'000'000, 7);
    const std::size_t size = source.size() * sizeof(int);
    std::vector<int> middle(source.size());
    std::vector<int> target(source.size());
    CSerializeStream stream;
    stream.write(source);
    bench::compare(
        state,
        [&] {
            // Both the contents and the read position start over; otherwise each run would append
            // another 4,000,000 bytes of integers.
            stream.resize(0);
            stream.resertReadIndex();
            stream.write(source);
            stream.read(target);
        },
        [&] {
            std::memcpy(middle.data(), source.data(), size);
            // Makes the compiler assume that the memory is observed here, so it cannot drop the
            // first copy or merge the two.
            benchmark::ClobberMemory();
            std::memcpy(target.data(), middle.data(), size);
        });
}
BENCHMARK(MillionIntsAgainstMemcpy)->Unit(benchmark::kMillisecond);

} // namespace
