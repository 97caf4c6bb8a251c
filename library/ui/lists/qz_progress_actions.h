#pragma once

#include "engine/actions/action.h"

// Moves the value of its target, a progress bar, from one number to another over the duration, along
// the curve of the subclass; every step goes through the bar's setValue, so it is clamped, laid out and
// announced. A target of another kind is left alone. Main thread.
class QZProgressAction : public eng::ActionInterval {
public:
    using ActionInterval::initWithDuration;
    // Stores both numbers when the duration is accepted.
    bool initWithDuration(float duration, float from, float to);
    void update(float progress) override;
    // Of the same class and duration.
    eng::ActionInterval* clone() const override { return make(getDuration(), _from, _to); }
    // From and to exchanged.
    eng::ActionInterval* reverse() const override { return make(getDuration(), _to, _from); }
    float getFrom() const { return _from; }
    float getTo() const { return _to; }

protected:
    // The part of the way done at the progress, from 0 to 1.
    virtual float curve(float progress) const = 0;
    virtual eng::ActionInterval* make(float duration, float from, float to) const = 0;

private:
    float _to = 0;
    float _from = 0;
};

// Along a straight line: it ends exactly at the last number.
class QZProgressMoveTo : public QZProgressAction {
public:
    // Null for a duration that is negative or not a number.
    static QZProgressMoveTo* create(float duration, float from, float to);

protected:
    float curve(float progress) const override { return progress; }
    eng::ActionInterval* make(float duration, float from, float to) const override {
        return create(duration, from, to);
    }
};

// Slow, fast, slow, exponentially. The curve has no special case at its ends: it starts 2^-11 of the
// way along and ends as much short of the last number.
class QZProgressEaseExponentialInOut : public QZProgressAction {
public:
    // Null for a duration that is negative or not a number.
    static QZProgressEaseExponentialInOut* create(float duration, float from, float to);

protected:
    float curve(float progress) const override;
    eng::ActionInterval* make(float duration, float from, float to) const override {
        return create(duration, from, to);
    }
};
