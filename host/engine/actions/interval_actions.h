#pragma once

#include "engine/actions/action.h"
#include "engine/core/geometry.h"

#include <cstdint>

// The interval actions that change one property of their target, and the delay.
namespace eng {

// Moves the target by a distance. Moves by distances that run together add up: each one carries on from
// where the others have put the target meanwhile.
class MoveBy : public ActionInterval {
public:
    MoveBy(float duration, const Point& delta) : ActionInterval(duration), _delta(delta) {}
    static MoveBy* create(float duration, const Point& delta) {
        return autoreleased(makeRef<MoveBy>(duration, delta));
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    MoveBy* clone() const override { return create(getDuration(), _delta); }
    MoveBy* reverse() const override { return create(getDuration(), {-_delta.x, -_delta.y}); }

protected:
    Point _delta;
    bool _addsUp = true;

private:
    Point _start;
    Point _previous;
};

// Moves the target to a position, where it ends whatever else moves it.
class MoveTo : public MoveBy {
public:
    MoveTo(float duration, const Point& position) : MoveBy(duration, {}), _end(position) { _addsUp = false; }
    static MoveTo* create(float duration, const Point& position) {
        return autoreleased(makeRef<MoveTo>(duration, position));
    }

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override { return create(getDuration(), _end); }
    MoveTo* reverse() const override { return nullptr; }

private:
    Point _end;
};

// Changes a pair of the target's properties, one for each axis, along a straight line from what they are
// at the start: to the values given, unless a subclass works out another change.
class AxesAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    AxesAction(float duration, float x, float y) : ActionInterval(duration), _x(x), _y(y) {}
    virtual Point read(const Node& target) const = 0;
    virtual void write(Node& target, const Point& value) const = 0;
    // The change over the whole action.
    virtual Point changeFrom(const Point& start) const { return {_x - start.x, _y - start.y}; }

    // The values given.
    float _x;
    float _y;

private:
    Point _start;
    Point _change;
};

// Scales the target to a scale of each axis.
class ScaleTo : public AxesAction {
public:
    ScaleTo(float duration, float scaleX, float scaleY) : AxesAction(duration, scaleX, scaleY) {}
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY) {
        return autoreleased(makeRef<ScaleTo>(duration, scaleX, scaleY));
    }

    ScaleTo* clone() const override { return create(getDuration(), _x, _y); }
    ScaleTo* reverse() const override { return nullptr; }

protected:
    Point read(const Node& target) const override;
    void write(Node& target, const Point& value) const override;
};

// Multiplies the target's scale of each axis.
class ScaleBy : public ScaleTo {
public:
    using ScaleTo::ScaleTo;
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY) {
        return autoreleased(makeRef<ScaleBy>(duration, factorX, factorY));
    }

    ScaleBy* clone() const override { return create(getDuration(), _x, _y); }
    // Null for a factor of 0, which cannot be undone.
    ScaleBy* reverse() const override;

protected:
    Point changeFrom(const Point& start) const override {
        return {start.x * _x - start.x, start.y * _y - start.y};
    }
};

// Turns the target clockwise by degrees.
class RotateBy : public ActionInterval {
public:
    RotateBy(float duration, float degrees) : ActionInterval(duration), _delta(degrees) {}
    static RotateBy* create(float duration, float degrees) {
        return autoreleased(makeRef<RotateBy>(duration, degrees));
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateBy* clone() const override { return create(getDuration(), _delta); }
    RotateBy* reverse() const override { return create(getDuration(), -_delta); }

protected:
    float _delta;
    float _start = 0;
};

// Turns the target to a rotation, the shorter way round: it ends at the rotation given.
class RotateTo : public RotateBy {
public:
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), _end(degrees) {}
    static RotateTo* create(float duration, float degrees) {
        return autoreleased(makeRef<RotateTo>(duration, degrees));
    }

    void startWithTarget(Node* target) override;
    RotateTo* clone() const override { return create(getDuration(), _end); }
    RotateTo* reverse() const override { return nullptr; }

private:
    float _end;
};

// Skews the target to angles in degrees.
class SkewTo : public AxesAction {
public:
    SkewTo(float duration, float skewX, float skewY) : AxesAction(duration, skewX, skewY) {}
    static SkewTo* create(float duration, float skewX, float skewY) {
        return autoreleased(makeRef<SkewTo>(duration, skewX, skewY));
    }

    SkewTo* clone() const override { return create(getDuration(), _x, _y); }
    SkewTo* reverse() const override { return nullptr; }

protected:
    Point read(const Node& target) const override;
    void write(Node& target, const Point& value) const override;
};

// Adds angles in degrees to the target's skew.
class SkewBy : public SkewTo {
public:
    using SkewTo::SkewTo;
    static SkewBy* create(float duration, float deltaX, float deltaY) {
        return autoreleased(makeRef<SkewBy>(duration, deltaX, deltaY));
    }

    SkewBy* clone() const override { return create(getDuration(), _x, _y); }
    SkewBy* reverse() const override { return create(getDuration(), -_x, -_y); }

protected:
    Point changeFrom(const Point&) const override { return {_x, _y}; }
};

// Hides and shows the target a number of times, each time hidden for the first half and shown for the
// second. At its end, or when it is stopped, the target's visibility is what it was at the start.
class Blink : public ActionInterval {
public:
    Blink(float duration, unsigned int times) : ActionInterval(duration), _times(times) {}
    static Blink* create(float duration, unsigned int times) {
        return autoreleased(makeRef<Blink>(duration, times));
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Blink* clone() const override { return create(getDuration(), _times); }
    Blink* reverse() const override { return clone(); }

private:
    unsigned int _times;
    bool _wasVisible = true;
};

// Changes the target's opacity to a value.
class FadeTo : public ActionInterval {
public:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), _end(opacity) {}
    static FadeTo* create(float duration, std::uint8_t opacity) {
        return autoreleased(makeRef<FadeTo>(duration, opacity));
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    FadeTo* clone() const override { return create(getDuration(), _end); }
    FadeTo* reverse() const override { return nullptr; }

private:
    std::uint8_t _end;
    std::uint8_t _start = 255;
};

// To full opacity.
class FadeIn : public FadeTo {
public:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    static FadeIn* create(float duration) { return autoreleased(makeRef<FadeIn>(duration)); }
    FadeIn* clone() const override { return create(getDuration()); }
    FadeTo* reverse() const override;
};

// To none.
class FadeOut : public FadeTo {
public:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    static FadeOut* create(float duration) { return autoreleased(makeRef<FadeOut>(duration)); }
    FadeOut* clone() const override { return create(getDuration()); }
    FadeTo* reverse() const override { return FadeIn::create(getDuration()); }
};

// Changes nothing; it only takes its time, in a sequence.
class DelayTime : public ActionInterval {
public:
    using ActionInterval::ActionInterval;
    static DelayTime* create(float duration) { return autoreleased(makeRef<DelayTime>(duration)); }
    DelayTime* clone() const override { return create(getDuration()); }
    DelayTime* reverse() const override { return clone(); }
};

} // namespace eng
