/*
 * Turns elapsed seconds into a progress and passes it to update(), where subclasses do their work.
 */
#include "engine/actions/action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
    _target = target;
}

void Action::stop() {
    _target = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(duration >= 0)) {
        return false;
    }
    setDuration(duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _done = false;
}

void ActionInterval::step(float elapsed) {
    _elapsed += elapsed > 0 ? elapsed : 0;
    const float duration = getDuration();
    // The first branch avoids dividing by a zero duration. With 2 s, 0.5 s elapsed gives 0.25.
    const float progress = _elapsed >= duration ? 1 : std::min(_elapsed / duration, 1.0F);
    _done = progress == 1;
    update(progress);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    _done = true;
    update(1);
}

} // namespace eng
