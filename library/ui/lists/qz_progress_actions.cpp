/*
 * Drives a progress bar's value over time: each step maps the elapsed part through the subclass's
 * curve, interpolates between the two stored numbers and hands the result to the bar.
 */
#include "ui/lists/qz_progress_actions.h"

#include "ui/lists/qz_progress_bar.h"

#include <cmath>

namespace {

template <class Action>
Action* made(float duration, float from, float to) {
    auto action = eng::makeRef<Action>();
    return action->initWithDuration(duration, from, to) ? eng::autoreleased(action) : nullptr;
}

} // namespace

bool QZProgressAction::initWithDuration(float duration, float from, float to) {
    if (!initWithDuration(duration)) {
        return false;
    }
    _from = from;
    _to = to;
    return true;
}

void QZProgressAction::update(float progress) {
    if (auto* bar = dynamic_cast<QZProgressBar*>(getTarget())) {
        bar->setValue(_from + (_to - _from) * curve(progress));
    }
}

QZProgressMoveTo* QZProgressMoveTo::create(float duration, float from, float to) {
    return made<QZProgressMoveTo>(duration, from, to);
}

QZProgressEaseExponentialInOut* QZProgressEaseExponentialInOut::create(float duration, float from, float to) {
    return made<QZProgressEaseExponentialInOut>(duration, from, to);
}

// The two halves meet at the middle: progress 0.25 gives 0.5 * 2^-5, about 0.016, 0.5 takes the
// second branch and gives 0.5, and 0.75 gives about 0.984.
float QZProgressEaseExponentialInOut::curve(float progress) const {
    const float doubled = progress * 2;
    if (doubled < 1) {
        return 0.5F * std::pow(2.0F, 10 * (doubled - 1));
    }
    return 0.5F * (2 - std::pow(2.0F, -10 * (doubled - 1)));
}
