/*
 * Gives sequences steps that switch a target's visibility or place it in one update. clone() and
 * reverse() go through create(), so they return new actions and leave this one as it is. Show and
 * Hide reverse into each other without regard to what the target was before: the reverse of Show
 * hides even a target that was visible already.
 */
#pragma once

#include "engine/actions/action.h"
#include "engine/core/geometry.h"

// The instant actions that set one property of their target, for sequences.
namespace eng {

class Show : public ActionInstant {
public:
    static Show* create() { return autoreleased(makeRef<Show>()); }
    void update(float progress) override;
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create() { return autoreleased(makeRef<Hide>()); }
    void update(float progress) override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override { return Show::create(); }
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create() { return autoreleased(makeRef<ToggleVisibility>()); }
    void update(float progress) override;
    ToggleVisibility* clone() const override { return create(); }
    // Two toggles cancel out, so the reverse is simply another toggle.
    ToggleVisibility* reverse() const override { return create(); }
};

// Puts the target at a position.
class Place : public ActionInstant {
public:
    explicit Place(const Point& position) : _position(position) {}
    static Place* create(const Point& position) { return autoreleased(makeRef<Place>(position)); }
    void update(float progress) override;
    Place* clone() const override { return create(_position); }

private:
    // The position that update replaces is not kept.
    Point _position;
};

} // namespace eng
