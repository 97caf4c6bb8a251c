/*
 * Computes the shape of each easing curve: a progress strictly between 0 and 1 goes in and the
 * eased progress comes out. ease() picks the formula by curve, leaves the longer ones to helpers
 * and keeps no state between calls. Ease::update answers 0 and 1 itself, so a formula that only
 * comes near an end, such as the exponential one, still starts and finishes exactly.
 */
#include "engine/actions/ease_actions.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158F;

// Doubling the progress gives each half its own power curve, the second being the first turned
// about the middle. At rate 2, 0.25 gives 0.5 * 0.5^2 = 0.125 and 0.75 gives 0.875.
float inOut(float progress, float rate) {
    progress *= 2;
    return progress < 1 ? 0.5F * std::pow(progress, rate) : 1 - 0.5F * std::pow(2 - progress, rate);
}

// Below zero while progress is under overshoot / (overshoot + 1), about 0.63 for kBack: that is
// the pull back before the advance.
float backIn(float progress, float overshoot) {
    return progress * progress * ((overshoot + 1) * progress - overshoot);
}

float backInOut(float progress) {
    constexpr float kOvershoot = kBack * 1.525F;
    progress *= 2;
    return progress < 1 ? backIn(progress, kOvershoot) / 2 : 1 - backIn(2 - progress, kOvershoot) / 2;
}

// The oscillation at a progress measured from the middle of the swing.
float swing(float progress, float period) {
    // Negated so that NaN takes the default too, before the divisions below.
    if (!(period > 0)) {
        period = defaultParameterOf(Curve::ElasticIn);
    }
    // The shift by a quarter period makes the swing -1 at progress 0, so that ElasticOut sets out
    // from -1 + 1 = 0.
    return std::sin((progress - period / 4) * 2 * kPi / period);
}

float elasticInOut(float progress, float period) {
    progress = 2 * progress - 1;
    const float turn = swing(progress, period);
    return progress < 0 ? -0.5F * std::exp2(10 * progress) * turn
                        : 0.5F * std::exp2(-10 * progress) * turn + 1;
}

// Four parabolas of equal steepness that meet at height 1. Progress 0.5 falls in the second:
// 7.5625 * (0.5 - 0.5455)^2 + 0.75 is about 0.766.
float bounceOut(float progress) {
    constexpr float kSteep = 7.5625F;
    constexpr float kWidth = 2.75F;
    if (progress < 1 / kWidth) {
        return kSteep * progress * progress;
    }
    if (progress < 2 / kWidth) {
        progress -= 1.5F / kWidth;
        return kSteep * progress * progress + 0.75F;
    }
    if (progress < 2.5F / kWidth) {
        progress -= 2.25F / kWidth;
        return kSteep * progress * progress + 0.9375F;
    }
    progress -= 2.625F / kWidth;
    return kSteep * progress * progress + 0.984375F;
}

float bounceInOut(float progress) {
    return progress < 0.5F ? (1 - bounceOut(1 - 2 * progress)) / 2 : bounceOut(2 * progress - 1) / 2 + 0.5F;
}

} // namespace

float ease(Curve curve, float progress, float parameter) {
    switch (curve) {
    case Curve::In:
        return std::pow(progress, parameter);
    case Curve::Out:
        return std::pow(progress, 1 / parameter);
    case Curve::InOut:
        return inOut(progress, parameter);
    case Curve::SineIn:
        return 1 - std::cos(progress * kPi / 2);
    case Curve::SineOut:
        return std::sin(progress * kPi / 2);
    case Curve::SineInOut:
        return 0.5F * (1 - std::cos(progress * kPi));
    case Curve::ExponentialIn:
        return std::exp2(10 * (progress - 1));
    case Curve::ExponentialOut:
        return 1 - std::exp2(-10 * progress);
    case Curve::ExponentialInOut:
        return progress < 0.5F ? 0.5F * std::exp2(10 * (2 * progress - 1))
                               : 1 - 0.5F * std::exp2(-10 * (2 * progress - 1));
    case Curve::BackIn:
        return backIn(progress, kBack);
    case Curve::BackOut:
        return 1 - backIn(1 - progress, kBack);
    case Curve::BackInOut:
        return backInOut(progress);
    case Curve::ElasticIn:
        return -std::exp2(10 * (progress - 1)) * swing(progress - 1, parameter);
    case Curve::ElasticOut:
        return std::exp2(-10 * progress) * swing(progress, parameter) + 1;
    case Curve::ElasticInOut:
        return elasticInOut(progress, parameter);
    case Curve::BounceIn:
        return 1 - bounceOut(1 - progress);
    case Curve::BounceOut:
        return bounceOut(progress);
    case Curve::BounceInOut:
        return bounceInOut(progress);
    }
    // Reached only by a value that is no enumerator, which then runs linearly.
    return progress;
}

} // namespace eng
