/*
 * Wraps an interval action so that a particle system's gravity follows the path the action moves
 * it along. Starting hands the target to the inner action and notes whether it is a particle
 * system; each step then compares positions around the inner step. Stopping forgets the target,
 * which is held without ownership.
 */
#include "ui/core/qz_particle_emit.h"

#include <cfloat>
#include <cmath>

QZParticleEmit* QZParticleEmit::create(eng::ActionInterval* inner) {
    auto action = eng::makeRef<QZParticleEmit>();
    return action->initWithAction(inner) ? eng::autoreleased(action) : nullptr;
}

QZParticleEmit::~QZParticleEmit() = default;

bool QZParticleEmit::initWithAction(eng::ActionInterval* inner) {
    setIntervalAction(inner);
    return inner != nullptr;
}

QZParticleEmit* QZParticleEmit::clone() const {
    eng::ActionInterval* inner = _inner ? _inner->clone() : nullptr;
    return inner ? create(inner) : nullptr;
}

QZParticleEmit* QZParticleEmit::reverse() const {
    eng::ActionInterval* inner = _inner ? _inner->reverse() : nullptr;
    return inner ? create(inner) : nullptr;
}

bool QZParticleEmit::isDone() const {
    // Without an inner action there is nothing to wait for, so it counts as done.
    return !_inner || _inner->isDone();
}

void QZParticleEmit::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    if (_inner) {
        _inner->startWithTarget(target);
    }
    _system = dynamic_cast<eng::ParticleSystem*>(target);
}

void QZParticleEmit::stop() {
    if (_inner) {
        _inner->stop();
    }
    _system = nullptr;
    ActionInterval::stop();
}

void QZParticleEmit::step(float elapsed) {
    if (!_inner) {
        return;
    }
    if (!_system) {
        _inner->step(elapsed);
        return;
    }
    // Held for the whole step, since the inner action may cause the system to be released.
    const eng::RefPtr<eng::ParticleSystem> system(_system);
    const eng::Point before = system->getPosition();
    _inner->step(elapsed);
    const eng::Point now = system->getPosition();
    const double dx = static_cast<double>(now.x) - before.x;
    const double dy = static_cast<double>(now.y) - before.y;
    const eng::Point gravity = system->getGravity();
    const double length = std::hypot(static_cast<double>(gravity.x), static_cast<double>(gravity.y));
    // A move of (3, 4) under gravity (0, -10), length 10, gives (30, 40).
    double gx = dx * length;
    double gy = dy * length;
    // Written as a negated test so that NaN, which fails every comparison, also lands here.
    if (!(std::abs(gx) <= FLT_MAX && std::abs(gy) <= FLT_MAX)) {
        const double distance = std::hypot(dx, dy);
        gx = distance > 0 && std::isfinite(distance) ? dx / distance * FLT_MAX : 0;
        gy = distance > 0 && std::isfinite(distance) ? dy / distance * FLT_MAX : 0;
    }
    system->setGravity({static_cast<float>(gx), static_cast<float>(gy)});
}
