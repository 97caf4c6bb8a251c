#include "bench/support/measure.h"
#include "engine/core/scheduler.h"
#include "ui/core/qz_number_scroll_label.h"

#include <chrono>
#include <climits>

namespace {

// The frames a count may take before it counts as stalled.
constexpr int kMostFrames = 10'000;

// A label of ten digits counts from `from` to `to`, frame by frame, in a running node, until its update
// is unscheduled. Goal: the count ends ("stalled" 0), and leaves nothing scheduled ("scheduled" 0),
// no action running ("actions" 0) and one label per digit ("children" 10); "steps" and "frames" tell
// how it went.
void FinishedCount(benchmark::State& state, int from, int to) {
    long frames = 0;
    long steps = 0;
    long stalled = 0;
    long scheduled = 0;
    long actions = 0;
    long children = 0;
    eng::Scheduler* scheduler = eng::Scheduler::getInstance();
    for (auto _ : state) {
        eng::RefPtr<QZNumberScrollLabel> label(QZNumberScrollLabel::create("", from, 10, {20, 30}, '0'));
        label->setSingleComponentSize({20, 30});
        label->onEnter();
        scheduler->update(std::chrono::milliseconds(16));
        label->setCountingNumber(to);
        label->scheduleUpdate();
        frames = steps = 0;
        while (label->isUpdateScheduled() && frames < kMostFrames) {
            const int before = label->getDisplayedNumber();
            scheduler->update(std::chrono::milliseconds(16));
            steps += label->getDisplayedNumber() != before ? 1 : 0;
            ++frames;
        }
        stalled = label->isUpdateScheduled() ? 1 : 0;
        scheduler->update(std::chrono::milliseconds(16));
        scheduled = label->isUpdateScheduled() ? 1 : 0;
        actions = label->getNumberOfRunningActions();
        for (const auto& digit : label->getDigitLabels()) {
            actions += digit->getNumberOfRunningActions();
        }
        children = label->getChildrenCount();
        label->onExit();
        label->cleanup();
        eng::drainAutoreleasePool();
    }
    state.counters["stalled"] = static_cast<double>(stalled);
    state.counters["scheduled"] = static_cast<double>(scheduled);
    state.counters["actions"] = static_cast<double>(actions);
    state.counters["children"] = static_cast<double>(children);
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["frames"] = static_cast<double>(frames);
}

BENCHMARK_CAPTURE(FinishedCount, up_to_1000, 0, 1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FinishedCount, down_by_ones, 20, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FinishedCount, across_every_int, INT_MIN, INT_MAX)->Unit(benchmark::kMillisecond);

} // namespace
