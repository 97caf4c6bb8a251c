#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Whole microseconds, so that three frames of 10 ms make 0.03 s exactly.
Scheduler::Duration toDuration(float seconds) {
    constexpr double kLongest = 1e12;
    return Scheduler::Duration(seconds > 0 ? std::llround(std::min<double>(seconds, kLongest) * 1e6) : 0);
}

} // namespace

Scheduler* Scheduler::getInstance() {
    static Singleton<Scheduler> instance;
    return instance.get();
}

void Scheduler::schedule(Ref* target, Key key, Callback callback, const Timing& timing) {
    const Duration interval = toDuration(timing.interval);
    if (Timer* timer = find(target, key)) {
        timer->untilDue += interval - std::exchange(timer->interval, interval);
        return;
    }
    target->_scheduled = true;
    auto& siblings = _byTarget[target];
    _timers.push_back(std::make_unique<Timer>(Timer{
        .target = target,
        .key = key,
        .callback = std::make_shared<Callback>(std::move(callback)),
        .interval = interval,
        .untilDue = timing.delay > 0 ? toDuration(timing.delay) : interval,
        .sinceRun = {},
        .repeats = timing.repeats,
        .paused = siblings.empty() ? timing.paused : siblings.front()->paused,
    }));
    siblings.push_back(_timers.back().get());
}

// In all three, callbacks are destroyed after the tables are in order: what they own may unschedule too.
void Scheduler::unschedule(const Ref* target, Key key) {
    if (Timer* timer = find(target, key)) {
        auto& siblings = _byTarget.at(target);
        std::erase(siblings, timer);
        if (siblings.empty()) {
            _byTarget.erase(target);
        }
        timer->callback = nullptr;
    }
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    if (const auto entry = _byTarget.extract(target)) {
        for (Timer* timer : entry.mapped()) {
            timer->callback = nullptr;
        }
    }
}

void Scheduler::unscheduleAll() {
    while (!_byTarget.empty()) {
        unscheduleAllForTarget(_byTarget.begin()->first);
    }
}

void Scheduler::update(Duration elapsed) {
    std::erase_if(_timers, [](const auto& timer) { return !timer->callback; });
    for (std::size_t index = 0, count = _timers.size(); index < count; ++index) {
        if (Timer& timer = *_timers[index]; timer.callback && !timer.paused) {
            advance(timer, elapsed);
        }
    }
}

void Scheduler::advance(Timer& timer, Duration elapsed) {
    timer.sinceRun += elapsed;
    timer.untilDue -= elapsed;
    if (timer.untilDue > Duration::zero()) {
        return;
    }
    // Lateness counts towards the next run, so the rate does not depend on the length of a frame.
    timer.untilDue = timer.interval > Duration::zero() ? timer.interval + timer.untilDue % timer.interval
                                                       : Duration::zero();

    const auto callback = timer.callback;
    if (timer.repeats != Timing::kForever && timer.repeats-- == 0) {
        unschedule(timer.target, timer.key);
    }
    (*callback)(std::chrono::duration<float>(std::exchange(timer.sinceRun, {})).count());
}

Scheduler::Timer* Scheduler::find(const Ref* target, Key key) const {
    const auto entry = _byTarget.find(target);
    if (entry == _byTarget.end()) {
        return nullptr;
    }
    const auto found = std::ranges::find(entry->second, key, &Timer::key);
    return found == entry->second.end() ? nullptr : *found;
}

void Scheduler::setPaused(const Ref* target, bool paused) {
    if (const auto entry = _byTarget.find(target); entry != _byTarget.end()) {
        for (Timer* timer : entry->second) {
            timer->paused = paused;
        }
    }
}

std::size_t Scheduler::getScheduledCount() const {
    std::size_t count = 0;
    for (const auto& [target, timers] : _byTarget) {
        count += timers.size();
    }
    return count;
}

} // namespace eng
