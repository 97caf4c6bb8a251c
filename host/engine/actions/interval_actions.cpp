/*
 * Runs the actions that change a target over time: startWithTarget captures the starting value,
 * and update sets the target from that value and the progress. It must therefore run before the
 * first update. MoveBy alone reads the target back during the run; the other updates overwrite
 * what anything else did to the same property.
 */
#include "engine/actions/interval_actions.h"

#include "engine/scene/node.h"

#include <cmath>

namespace eng {
namespace {

float between(float start, float delta, float progress) {
    return start + delta * progress;
}

// The same turn, between -180 and 180 degrees.
float shortestTurn(float degrees) {
    // 350 degrees becomes -10. An infinite or NaN angle gives NaN here, which the next line turns
    // into no turn.
    float turn = std::remainder(degrees, 360.0F);
    return std::isfinite(turn) ? turn : 0;
}

} // namespace

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void MoveBy::update(float progress) {
    if (!_target) {
        return;
    }
    if (_addsUp) {
        // What others moved the target by since the last update goes into the start. With a delta
        // of 10 from 0, progress 0.5 gives 5; if another action makes that 8, the start becomes 3
        // and the end 13.
        const Point now = _target->getPosition();
        _start.x += now.x - _previous.x;
        _start.y += now.y - _previous.y;
    }
    _previous = {between(_start.x, _delta.x, progress), between(_start.y, _delta.y, progress)};
    _target->setPosition(_previous);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    const Point start = target->getPosition();
    // Worked out at each start, so the same action can run again from elsewhere.
    _delta = {_end.x - start.x, _end.y - start.y};
}

void AxesAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = read(*target);
    _change = changeFrom(_start);
}

void AxesAction::update(float progress) {
    if (_target) {
        write(*_target, {between(_start.x, _change.x, progress), between(_start.y, _change.y, progress)});
    }
}

Point ScaleTo::read(const Node& target) const {
    return {target.getScaleX(), target.getScaleY()};
}

void ScaleTo::write(Node& target, const Point& value) const {
    target.setScaleX(value.x);
    target.setScaleY(value.y);
}

ScaleBy* ScaleBy::reverse() const {
    // Factors 2 and 4 reverse to 0.5 and 0.25.
    return _x == 0 || _y == 0 ? nullptr : create(getDuration(), 1 / _x, 1 / _y);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float progress) {
    if (_target) {
        _target->setRotation(between(_start, _delta, progress));
    }
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    _delta = shortestTurn(_end - _start);
    // Ends exactly at the rotation given.
    _start = _end - _delta;
}

Point SkewTo::read(const Node& target) const {
    return {target.getSkewX(), target.getSkewY()};
}

void SkewTo::write(Node& target, const Point& value) const {
    target.setSkewX(value.x);
    target.setSkewY(value.y);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _wasVisible = target->isVisible();
}

void Blink::update(float progress) {
    // Zero times would make the slice infinite and hide the target until the end.
    if (!_target || _times == 0) {
        return;
    }
    if (progress >= 1) {
        _target->setVisible(_wasVisible);
        return;
    }
    const float slice = 1.0F / static_cast<float>(_times);
    // Two times make slices of 0.5: hidden from 0 to 0.25, shown from 0.25 to 0.5, then again.
    _target->setVisible(std::fmod(progress, slice) >= slice / 2);
}

void Blink::stop() {
    if (_target) {
        _target->setVisible(_wasVisible);
    }
    ActionInterval::stop();
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (_target) {
        const float opacity = between(_start, static_cast<float>(_end) - _start, progress);
        // Back and elastic curves pass progress outside 0 to 1; without the limits an opacity of
        // 280 would not fit the byte.
        _target->setOpacity(static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(opacity, 0), 255))));
    }
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

} // namespace eng
