#include "bench/support/measure.h"
#include "framework/util/timer_queue_fast_impl.h"
#include "tests/support/manual_clock.h"

namespace {

using namespace cdf;

// A queue in which every timer has a handler and an expiry of its own.
class LoadedQueue {
public:
    explicit LoadedQueue(int armed) : _armed(armed) {
        for (int index = 0; index < armed; ++index) {
            _queue.schedule(makeHandle<IEventHandler>(), nullptr, CInterval(1000 + 2LL * index), 0);
        }
    }

    // The expiries are spread among the armed ones, and ten purges are included.
    void armAndCancel() {
        for (long long round = 0; round < 10'000; ++round) {
            _queue.schedule(_handler, nullptr, CInterval(1001 + 2 * (round * 7919 % _armed)), 0);
            _queue.cancel(_handler, nullptr);
        }
    }

    void idle() {
        for (int round = 0; round < 10'000; ++round) {
            _queue.expireTimers();
        }
    }

private:
    const int _armed;
    const CHandle<IEventHandler> _handler = makeHandle<IEventHandler>();
    CTimerQueueFastImpl _queue;
};

void TimersWith100000Against1000(benchmark::State& state, void (LoadedQueue::*work)()) {
    const support::ManualClock clock;
    LoadedQueue large(100'000);
    LoadedQueue small(1000);
    bench::compare(
        state, [&] { (large.*work)(); }, [&] { (small.*work)(); });
}
// Goals: ratios of at most 3, and of about 1.
BENCHMARK_CAPTURE(TimersWith100000Against1000, ArmAndCancel, &LoadedQueue::armAndCancel)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TimersWith100000Against1000, IdlePass, &LoadedQueue::idle)->Unit(benchmark::kMillisecond);

} // namespace
