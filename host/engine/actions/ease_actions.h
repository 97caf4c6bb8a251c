#pragma once

#include "engine/actions/action.h"

#include <numbers>
#include <stdexcept>

// Eases: an interval action that runs another one along a curve of its progress. Every curve starts at
// exactly 0 and ends at exactly 1; between them, back and elastic ones leave [0, 1].
namespace eng {

enum class Curve {
    // Of a rate: the progress to the power of the rate.
    In,
    Out,
    InOut,
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,
    BackOut,
    BackInOut,
    // Of a period, as a fraction of the duration; one that is not positive is the default.
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

// The curve at a progress in (0, 1).
float ease(Curve curve, float progress, float parameter);

// The curve of the reverse.
constexpr Curve reverseOf(Curve curve) {
    switch (curve) {
    case Curve::In:
        return Curve::Out;
    case Curve::Out:
        return Curve::In;
    case Curve::SineIn:
        return Curve::SineOut;
    case Curve::SineOut:
        return Curve::SineIn;
    case Curve::ExponentialIn:
        return Curve::ExponentialOut;
    case Curve::ExponentialOut:
        return Curve::ExponentialIn;
    case Curve::BackIn:
        return Curve::BackOut;
    case Curve::BackOut:
        return Curve::BackIn;
    case Curve::ElasticIn:
        return Curve::ElasticOut;
    case Curve::ElasticOut:
        return Curve::ElasticIn;
    case Curve::BounceIn:
        return Curve::BounceOut;
    case Curve::BounceOut:
        return Curve::BounceIn;
    default:
        return curve;
    }
}

// The parameter where none is given.
constexpr float defaultParameterOf(Curve curve) {
    switch (curve) {
    case Curve::In:
    case Curve::Out:
    case Curve::InOut:
        return 2;
    case Curve::ElasticIn:
    case Curve::ElasticOut:
    case Curve::ElasticInOut:
        return 0.3F;
    default:
        return 0;
    }
}

template <Curve kCurve>
class Ease : public ActionInterval {
public:
    // Throws for a null action.
    explicit Ease(ActionInterval* action, float parameter = defaultParameterOf(kCurve))
        : ActionInterval(checked(action)->getDuration()), _action(action), _parameter(parameter) {}
    static Ease* create(ActionInterval* action, float parameter = defaultParameterOf(kCurve)) {
        return autoreleased(makeRef<Ease>(action, parameter));
    }

    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        _action->startWithTarget(target);
    }
    void update(float progress) override {
        if (_target) {
            _action->update(progress <= 0 ? 0 : progress >= 1 ? 1 : ease(kCurve, progress, _parameter));
        }
    }
    void stop() override {
        if (_action->getTarget()) {
            _action->stop();
        }
        ActionInterval::stop();
    }
    Ease* clone() const override {
        ActionInterval* action = _action->clone();
        return action ? create(action, _parameter) : nullptr;
    }
    ActionInterval* reverse() const override {
        ActionInterval* action = _action->reverse();
        return action ? Ease<reverseOf(kCurve)>::create(action, _parameter) : nullptr;
    }

    ActionInterval* getInnerAction() const { return _action.get(); }

private:
    static ActionInterval* checked(ActionInterval* action) {
        if (!action) {
            throw std::invalid_argument("an action to run is missing");
        }
        return action;
    }

    RefPtr<ActionInterval> _action;
    float _parameter;
};

using EaseIn = Ease<Curve::In>;
using EaseOut = Ease<Curve::Out>;
using EaseInOut = Ease<Curve::InOut>;
using EaseSineIn = Ease<Curve::SineIn>;
using EaseSineOut = Ease<Curve::SineOut>;
using EaseSineInOut = Ease<Curve::SineInOut>;
using EaseExponentialIn = Ease<Curve::ExponentialIn>;
using EaseExponentialOut = Ease<Curve::ExponentialOut>;
using EaseExponentialInOut = Ease<Curve::ExponentialInOut>;
using EaseBackIn = Ease<Curve::BackIn>;
using EaseBackOut = Ease<Curve::BackOut>;
using EaseBackInOut = Ease<Curve::BackInOut>;
using EaseElasticIn = Ease<Curve::ElasticIn>;
using EaseElasticOut = Ease<Curve::ElasticOut>;
using EaseElasticInOut = Ease<Curve::ElasticInOut>;
using EaseBounceIn = Ease<Curve::BounceIn>;
using EaseBounceOut = Ease<Curve::BounceOut>;
using EaseBounceInOut = Ease<Curve::BounceInOut>;

} // namespace eng
