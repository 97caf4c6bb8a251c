/*
 * Runs actions inside actions by passing the target and the time on to them. Sequence, Spawn and
 * Repeat turn their own progress into a progress for their parts and call update() on these
 * directly, while RepeatForever calls step() and restarts its action when that is done. A part is
 * started before its first update and stopped after its last. Since a part's callback may stop the
 * whole composite, which clears the target, the loops test the target again after such calls.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace eng {
namespace {

// Gives the list back so that constructors can check it while initializing their members.
FiniteTimeActions checked(FiniteTimeActions parts) {
    if (std::ranges::any_of(parts, [](const auto& part) { return !part; })) {
        throw std::invalid_argument("an action to run is missing");
    }
    return parts;
}

template <class T>
T* checked(T* action) {
    if (!action) {
        throw std::invalid_argument("an action to run is missing");
    }
    return action;
}

// Null if one of the parts gives null.
template <class Make>
FiniteTimeActions each(const FiniteTimeActions& parts, Make make) {
    FiniteTimeActions made;
    for (const auto& part : parts) {
        FiniteTimeAction* action = make(*part);
        if (!action) {
            // One failure discards the whole list. Callers recognize it by an empty result from
            // parts that were not empty; an empty composite still copies to an empty one.
            return {};
        }
        made.emplace_back(action);
    }
    return made;
}

} // namespace

Sequence::Sequence(FiniteTimeActions parts) : _parts(checked(std::move(parts))) {
    float end = 0;
    for (const auto& part : _parts) {
        // Stores running sums: parts of 1, 2 and 0.5 s end at 1, 3 and 3.5.
        _ends.push_back(end += part->getDuration());
    }
    initWithDuration(end);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::update(float progress) {
    const float now = progress * getDuration();
    while (_target && _current < _parts.size()) {
        FiniteTimeAction& part = *_parts[_current];
        if (!_currentStarted) {
            part.startWithTarget(_target);
            _currentStarted = true;
        }
        // At a progress of 1 the time is not compared, so rounding cannot leave a last part
        // unfinished. A part without duration ends at once, which also keeps the division below
        // from dividing by 0.
        if (progress < 1 && part.getDuration() > 0 && now < _ends[_current]) {
            // The part's start is its end less its duration. For parts of 1 and 2 s at 2 s, the
            // second gets (2 - (3 - 2)) / 2 = 0.5.
            part.update((now - (_ends[_current] - part.getDuration())) / part.getDuration());
            return;
        }
        part.update(1);
        // The part's callback may have stopped the whole sequence.
        if (_target) {
            part.stop();
            _currentStarted = false;
            ++_current;
        }
    }
}

void Sequence::stop() {
    // The flag is cleared first, so a stop that comes back here does not stop the part twice.
    if (_currentStarted && _current < _parts.size()) {
        _currentStarted = false;
        _parts[_current]->stop();
    }
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    auto parts = each(_parts, [](const FiniteTimeAction& part) { return part.clone(); });
    return parts.empty() && !_parts.empty() ? nullptr : create(std::move(parts));
}

Sequence* Sequence::reverse() const {
    auto parts = each(_parts, [](const FiniteTimeAction& part) { return part.reverse(); });
    // Each part is already reversed; turning the list round makes the last one run first.
    std::ranges::reverse(parts);
    return parts.empty() && !_parts.empty() ? nullptr : create(std::move(parts));
}

// `_ended` takes its size from `_parts`, which works because `_parts` is declared before it.
Spawn::Spawn(FiniteTimeActions parts) : _parts(checked(std::move(parts))), _ended(_parts.size()) {
    float longest = 0;
    for (const auto& part : _parts) {
        longest = std::max(longest, part->getDuration());
    }
    initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The flags are cleared before the parts start, so a second run does not skip parts that ended
    // in the first.
    _ended.assign(_parts.size(), false);
    for (const auto& part : _parts) {
        part->startWithTarget(target);
    }
}

void Spawn::update(float progress) {
    const float now = progress * getDuration();
    for (std::size_t index = 0; _target && index < _parts.size(); ++index) {
        if (_ended[index]) {
            continue;
        }
        FiniteTimeAction& part = *_parts[index];
        // For parts of 1 and 4 s at 2 s, the first gets its final 1 and is stopped, and the second
        // gets 0.5. Ended parts are skipped from then on.
        const bool ends = progress >= 1 || !(part.getDuration() > 0) || now >= part.getDuration();
        part.update(ends ? 1 : now / part.getDuration());
        if (ends && _target) {
            _ended[index] = true;
            part.stop();
        }
    }
}

void Spawn::stop() {
    for (std::size_t index = 0; index < _parts.size(); ++index) {
        // Skips parts that have ended, and those that have no target because they were not started
        // or have stopped already.
        if (!_ended[index] && _parts[index]->getTarget()) {
            _parts[index]->stop();
        }
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    auto parts = each(_parts, [](const FiniteTimeAction& part) { return part.clone(); });
    return parts.empty() && !_parts.empty() ? nullptr : create(std::move(parts));
}

Spawn* Spawn::reverse() const {
    auto parts = each(_parts, [](const FiniteTimeAction& part) { return part.reverse(); });
    return parts.empty() && !_parts.empty() ? nullptr : create(std::move(parts));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned int times)
    : ActionInterval(checked(action)->getDuration() * static_cast<float>(times)), _action(action),
      _times(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _started = false;
}

void Repeat::update(float progress) {
    // Progress counted in rounds: for 3 times, 0.5 gives 1.5, so the first round is completed and
    // the second gets 0.5. A long frame can complete several rounds in this loop.
    const float rounds = progress * static_cast<float>(_times);
    while (_target && _completed < _times) {
        if (!_started) {
            _action->startWithTarget(_target);
            _started = true;
        }
        if (progress < 1 && rounds < static_cast<float>(_completed + 1)) {
            _action->update(rounds - static_cast<float>(_completed));
            return;
        }
        _action->update(1);
        // If the callback stopped the repeat, stop() has already stopped the inner action, and the
        // round is not counted.
        if (_target) {
            _action->stop();
            _started = false;
            ++_completed;
        }
    }
}

void Repeat::stop() {
    if (std::exchange(_started, false)) {
        _action->stop();
    }
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    FiniteTimeAction* action = _action->clone();
    return action ? create(action, _times) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* action = _action->reverse();
    return action ? create(action, _times) : nullptr;
}

RepeatForever::RepeatForever(ActionInterval* action) : _action(checked(action)) {}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _action->startWithTarget(target);
}

void RepeatForever::step(float elapsed) {
    // Beyond this many rounds in one frame, whole rounds are left out.
    constexpr float kMostRounds = 100;
    if (!_target) {
        return;
    }
    _action->step(elapsed);
    while (_target && _action->isDone()) {
        const float duration = _action->getDuration();
        // The excess has to be read before the restart, which sets the elapsed time to 0. With a 2
        // s action stepped to 5 s, 3 s are left over; the next round leaves 1 s, which the third
        // takes without ending.
        float over = _action->getElapsed() - duration;
        _action->stop();
        _action->startWithTarget(_target);
        // An action without duration is done after any step, so it gets one round a frame; going
        // on would loop without end.
        if (!(duration > 0 && over > 0)) {
            return;
        }
        if (over > duration * kMostRounds) {
            // Keeps only the part of a round: with 0.5 s a round, 60.25 s exceed the limit of 50 s
            // and become 0.25 s.
            over = std::fmod(over, duration);
        }
        _action->step(over);
    }
}

void RepeatForever::stop() {
    // The inner action may have stopped itself, and is then not stopped again.
    if (_action->getTarget()) {
        _action->stop();
    }
    ActionInterval::stop();
}

RepeatForever* RepeatForever::clone() const {
    ActionInterval* action = _action->clone();
    return action ? create(action) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* action = _action->reverse();
    return action ? create(action) : nullptr;
}

} // namespace eng
